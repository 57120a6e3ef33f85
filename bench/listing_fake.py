#!/usr/bin/env python3
"""A stand-in resource controller, identity service and global catalog for the listing
benchmarks.

Serves the listing of KIND (one of KINDS below) over HTTPS on 127.0.0.1 as COUNT records in
PAGES pages (the controller's "resources" and "next_url", the identity service's "items"
and "nextPageToken", or the catalog's "resources" and "next"; for "catalog locations" also
each geography's tree), logs each request's path to HOME/requests.log, and writes into
ZANTREL_HOME a configuration as "login" and "target" leave it. Prints the port on its first
line of output once it listens.

  listing_fake.py HOME CERT KEY KIND COUNT PAGES [RECORD]

Each of the PAGES pages holds COUNT // PAGES records, the last one the rest too. RECORD, when
given, makes the pages compact JSON of one of RECORDS below: "own", the kind's own records;
"full", resource groups of a full size (32-digit IDs, CRN and times, as the service sends
them); "name", records of one short name; "undeclared", records of one member that no record
declares.
PAGES "endless" serves pages of COUNT records each for ever, every page linking a new one;
"endless:N" answers 410 from the N+1st page on, for a client that no bound would stop.
PAGES "empty:SIZE" serves one last page of empty objects ({},{},...) of about SIZE bytes,
whose records take far more than its text; "shape:NAME:SIZE" one of SHAPES below.
"""
import base64
import http.server
import json
import os
import ssl
import sys
import threading
import urllib.parse


def token(claims):
    def part(value):
        return base64.urlsafe_b64encode(json.dumps(value).encode()).rstrip(b"=").decode()
    return part({"alg": "HS256", "typ": "JWT"}) + "." + part(claims) + ".c2lnbmF0dXJl"


def write_configuration(home, endpoint):
    directory = os.path.join(home, ".zantrel")
    os.makedirs(os.path.join(directory, ".cf"), exist_ok=True)
    iam = token({"iam_id": "iam-user-1", "email": "user@example.com",
                 "account": {"bss": "account-1"}})
    uaa = token({"user_name": "user@example.com", "email": "user@example.com",
                 "user_id": "uaa-user-1"})
    with open(os.path.join(directory, "config.json"), "w") as f:
        json.dump({"ConsoleEndpoint": endpoint, "Region": "us-south",
                   "RegionID": "qelt:rk:us-south", "RegionType": "public",
                   "IAMEndpoint": endpoint, "IAMID": "iam-user-1",
                   "IAMToken": "bearer " + iam, "IAMRefreshToken": "r",
                   "Account": {"GUID": "account-1", "Name": "Bench", "Owner": "user@example.com"},
                   "ResourceGroup": {"GUID": "rg-1", "Name": "default", "State": "ACTIVE",
                                     "Default": True, "QuotaID": "q"},
                   "CheckCLIVersionDisabled": True, "UsageStatsDisabled": True}, f)
    with open(os.path.join(directory, ".cf", "config.json"), "w") as f:
        json.dump({"ConfigVersion": 3, "APIVersion": "2.75.0", "Target": endpoint,
                   "AccessToken": "bearer " + uaa, "RefreshToken": "r"}, f)


def service_key(i):
    return {
        "id": "key-%05d" % i, "name": "key-%05d" % i,
        "url": "/v1/resource_keys/key-%05d" % i,
        "created_at": "2018-03-05T14:07:09.123Z", "updated_at": "2018-03-06T10:00:00Z",
        "deleted_at": None, "account_id": "account-1",
        "source_crn": "crn:v1:zantrel:public:cloud-db:us-south:a/account-1:i-%d::" % (i % 50),
        "crn": "crn:v1:zantrel:public:cloud-db:us-south:a/account-1:i-%d:resource-key:key-%05d" % (i % 50, i),
        "parameters": {"role_crn": "crn:v1:zantrel:public:iam::::serviceRole:Writer"},
        "state": "active",
        "credentials": {"url": "https://db.example", "port": 443, "password": "pw-%d" % i,
                        "nested": {"user": "u-%d" % i, "list": [1, 2]}}}


def service_instance(i):
    return {
        "id": "instance-%05d" % i, "name": "instance-%05d" % i,
        "url": "/v1/resource_instances/instance-%05d" % i,
        "created_at": "2018-03-05T14:07:09.123Z", "updated_at": "2018-03-06T10:00:00Z",
        "deleted_at": None, "region_id": "us-south", "account_id": "account-1",
        "resource_plan_id": "plan-1", "resource_group_id": "rg-1",
        "crn": "crn:v1:zantrel:public:cloud-db:us-south:a/account-1:instance-%05d::" % i,
        "target_crn": "crn:v1:zantrel:public:globalcatalog::::deployment:zantrel-us-south",
        "tags": ["env:bench", "team:%d" % (i % 7)],
        "parameters": {"size": i, "nested": {"enabled": True}},
        "create_time": 1520258829000, "state": "active", "type": "service_instance",
        "resource_id": "svc-1", "dashboard_url": None,
        "last_operation": {"type": "create", "state": "succeeded",
                           "updated_at": "2018-03-05T14:07:09Z"}}


def metadata(kind, i):
    uuid = "%s-%05d" % (kind, i)
    return {"uuid": uuid, "iam_id": "iam-" + uuid, "version": "v-" + uuid,
            "crn": "crn:v1:zantrel:public:iam-identity::a/account-1::%s:%s" % (kind, uuid),
            "createdAt": "2026-01-02T03:04+0000", "modifiedAt": "2026-01-03T03:04+0000"}


def api_key(i):
    return {"metadata": metadata("apikey", i),
            "entity": {"name": "key-%05d" % i, "description": "build key %d" % i,
                       "boundTo": "crn:v1:zantrel:public:iam-identity::a/account-1::user:u-1",
                       "format": "APIKEY"}}


def service_id(i):
    return {"metadata": metadata("serviceid", i),
            "entity": {"boundTo": "crn:v1:zantrel:public:::a/account-1:::",
                       "name": "service-%05d" % i, "description": "deploys %d" % i}}


def catalog_entry(i):
    # A service whose two plans are the leaves that catalog search lists.
    def plan(n):
        return {"id": "plan-%06d" % n, "name": "plan %d" % n, "kind": "plan",
                "provider": {"name": "Zantrel", "email": "catalog@example.com"},
                "tags": ["eu-gb", "tier:%d" % (n % 7)], "active": True,
                "metadata": {"plan": {"active": True, "bindable": True}}}
    return {"id": "svc-%05d" % i, "name": "service-%05d" % i, "kind": "service",
            "provider": {"name": "Zantrel", "email": "catalog@example.com"},
            "tags": ["storage", "free"], "active": True, "group": i % 2 == 0,
            "overview_ui": {"en": {"display_name": "Service %d" % i, "description": "d",
                                   "long_description": "a longer text %d" % i}},
            "images": {"image": "https://example.com/%d.png" % i},
            "children": [plan(2 * i), plan(2 * i + 1)]}


def geography(i):
    return {"id": "geo-%03d" % i, "name": "geography %d" % i, "kind": "geography",
            "tags": ["geo"], "group": False}


def geography_tree(i):
    # Three levels below the geography: 2 regions, 3 zones each, 2 data centres each.
    def node(id, kind, children=None):
        entry = {"id": id, "name": id, "kind": kind, "tags": [kind],
                 "provider": {"name": "Zantrel", "email": "catalog@example.com"}}
        if children is not None:
            entry["children"] = children
        return entry
    geo = "geo-%03d" % i
    regions = []
    for r in range(2):
        region = "%s-r%d" % (geo, r)
        zones = []
        for z in range(3):
            zone = "%s-z%d" % (region, z)
            zones.append(node(zone, "az", [node("%s-dc%d" % (zone, d), "dc") for d in range(2)]))
        regions.append(node(region, "region", zones))
    return json.dumps(node(geo, "geography", regions)).encode()


# Each kind's listing path, the record of its i-th entry and how its pages link.
def resource_group(i):
    return {"id": "rg-%05d" % i, "name": "group-%05d" % i, "state": "ACTIVE",
            "default": i == 0, "quota_id": "q", "account_id": "account-1"}


KINDS = {
    "resource groups": ("/v1/resource_groups", resource_group, "next_url"),
    "resource service-keys": ("/v1/resource_keys", service_key, "next_url"),
    "resource service-instances": ("/v1/resource_instances", service_instance, "next_url"),
    "iam service-ids": ("/serviceids", service_id, "token"),
    "iam api-keys": ("/apikeys", api_key, "token"),
    "catalog search": ("/api/v1", catalog_entry, "next"),
    # The geographies; each one's tree is served at /api/v1/<id> (TREES below).
    "catalog locations": ("/api/v1", geography, "next"),
}
TREES = {"catalog locations": geography_tree}


def full_resource_group(i):
    account = "%032x" % (0xacc0 + 1)
    group = "%032x" % (0x9000000 + i)
    return {"id": group, "name": "group-%07d" % i,
            "crn": "crn:v1:zantrel:public:resource-controller::a/%s::resource-group:%s"
                   % (account, group),
            "account_id": account, "quota_id": "%032x" % 0x9a07a, "state": "ACTIVE",
            "default": i == 0, "payment_method_id": "%032x" % 0x9a1d,
            "quota_url": "/v2/quota_definitions/%032x" % 0x9a07a,
            "resource_linkages": [],
            "teams_url": "/v2/resource_groups/%s/teams" % group,
            "created_at": "2024-03-05T14:07:09.123456789Z",
            "updated_at": "2024-03-06T10:00:00.987654321Z"}


# Records of every page in place of a kind's own (RECORD), as their compact text.
RECORDS = {
    "full": lambda i: json.dumps(full_resource_group(i), separators=(",", ":")).encode(),
    "name": lambda i: b'{"name":"g"}',
    "undeclared": lambda i: b'{"zz":1}',
}


def page_range(page, count, pages):
    per_page = count // pages
    return range(page * per_page, count if page + 1 == pages else (page + 1) * per_page)


def compact_page_bodies(path, text, paging, count, pages):
    # Records of one text alike are made once and repeated.
    same = text(0) == text(1)
    bodies = []
    for page in range(pages):
        numbers = page_range(page, count, pages)
        items = b",".join([text(0)] * len(numbers) if same else [text(i) for i in numbers])
        last = page + 1 == pages
        if paging == "next_url":
            head = b'{"next_url":%s,"resources":[' % (
                b"null" if last else b'"%s?page=%d"' % (path.encode(), page + 1))
        elif paging == "next":
            head = b'{"offset":%d,"limit":%d,"resource_count":%d,%s"resources":[' % (
                numbers.start, len(numbers), count,
                b"" if last else b'"next":"%s?page=%d",' % (path.encode(), page + 1))
        else:
            head = b'{%s"items":[' % (b"" if last else b'"nextPageToken":"t%d",' % (page + 1))
        bodies.append(head + items + b"]}")
    return bodies


def page_bodies(path, record, paging, count, pages):
    per_page = count // pages
    bodies = []
    for page in range(pages):
        items = [record(i) for i in page_range(page, count, pages)]
        last = page + 1 == pages
        if paging == "next_url":
            reply = {"next_url": None if last else "%s?page=%d" % (path, page + 1),
                     "resources": items}
        elif paging == "next":
            reply = {"offset": page * per_page, "limit": per_page, "resource_count": count,
                     "resources": items}
            if not last:
                reply["next"] = "%s?page=%d" % (path, page + 1)
        else:
            reply = {"items": items}
            if not last:
                reply["nextPageToken"] = "t%d" % (page + 1)
        bodies.append(json.dumps(reply).encode())
    return bodies


def endless_page(path, record, paging, count):
    # The same records on every page; only the link to the next page changes.
    items = json.dumps([record(i) for i in range(count)]).encode()

    def body(page):
        if paging == "next_url":
            head = {"next_url": "%s?page=%d" % (path, page + 1)}
        elif paging == "next":
            head = {"offset": page * count, "limit": count, "resource_count": count * (page + 2),
                    "next": "%s?page=%d" % (path, page + 1)}
        else:
            head = {"nextPageToken": "t%d" % (page + 1)}
        key = b'"items"' if paging == "token" else b'"resources"'
        return json.dumps(head).encode()[:-1] + b"," + key + b":" + items + b"}"
    return body


def empty_page(paging, size):
    count = max(1, size // 3)
    items = b"[" + b"{}," * (count - 1) + b"{}]"
    key = b'"items"' if paging == "token" else b'"resources"'
    return b"{" + key + b":" + items + b"}"


# Pages of about SIZE bytes whose text is small beside what it makes, by NAME: records of one
# member that no record declares, records of many such members, one record whose declared
# list member holds SIZE bytes of empty elements (tags, linkages or children, by the listing),
# and records of long names.
def shaped_items(kind, name, size):
    def repeat(element):
        count = max(1, size // (len(element) + 1))
        return b"[" + b",".join([element] * count) + b"]"
    if name == "empty":
        return repeat(b"{}")
    if name == "undeclared":
        return repeat(b'{"zz":1}')
    if name == "members":
        return repeat(b"{" + b",".join(b'"z%d":1' % i for i in range(200)) + b"}")
    if name == "nested":
        key, element = NESTED.get(kind, (b"tags", b'""'))
        count = max(1, size // (len(element) + 1))
        return b'[{"' + key + b'":[' + b",".join([element] * count) + b"]}]"
    if name == "strings":
        return repeat(b'{"name":"' + b"n" * 4000 + b'"}')
    raise SystemExit("unknown shape " + name)


# The declared list of each record that the "nested" shape fills.
NESTED = {
    "resource groups": (b"resource_linkages", b"{}"),
    "resource service-instances": (b"tags", b'""'),
    "catalog search": (b"children", b"{}"),
}


def shaped_page(kind, paging, name, size):
    key = b'"items"' if paging == "token" else b'"resources"'
    return b"{" + key + b":" + shaped_items(kind, name, size) + b"}"


def page_of(paging, query):
    if paging in ("next_url", "next"):
        return int(urllib.parse.parse_qs(query).get("page", ["0"])[0])
    return int(urllib.parse.parse_qs(query).get("pagetoken", ["t0"])[0][1:])


def main():
    home, cert, key, kind, count, pages = sys.argv[1:7]
    records = sys.argv[7] if len(sys.argv) > 7 else ""
    path, record, paging = KINDS[kind]
    last_page = None
    if pages.startswith("empty:"):
        bodies = [empty_page(paging, int(pages.split(":")[1]))]
    elif pages.startswith("shape:"):
        _, name, size = pages.split(":")
        bodies = [shaped_page(kind, paging, name, int(size))]
    elif pages.startswith("endless"):
        endless = endless_page(path, record, paging, int(count))
        bodies = None
        if ":" in pages:
            last_page = int(pages.split(":")[1])
    elif records:
        text = RECORDS.get(records)
        if records == "own":
            def text(i):
                return json.dumps(record(i), separators=(",", ":")).encode()
        bodies = compact_page_bodies(path, text, paging, int(count), int(pages))
    else:
        bodies = page_bodies(path, record, paging, int(count), int(pages))
    trees = {}
    if kind in TREES:
        trees = {"%s/geo-%03d" % (path, i): TREES[kind](i) for i in range(int(count))}
    log = open(os.path.join(home, "requests.log"), "a", buffering=1)
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # Headers and body leave in two writes: without this, Nagle's algorithm and the
        # client's delayed acknowledgement hold every page back for about 40 ms.
        disable_nagle_algorithm = True
        wbufsize = 1 << 20

        def do_GET(self):
            with log_lock:
                log.write(self.path + "\n")
            url = urllib.parse.urlsplit(self.path)
            status, body = 404, b'{"error":"no route"}'
            if url.path == path:
                page = page_of(paging, url.query)
                if last_page is not None and page >= last_page:
                    status, body = 410, b'{"error":"gone"}'
                else:
                    status, body = 200, endless(page) if bodies is None else bodies[page]
            elif url.path in trees:
                status, body = 200, trees[url.path]
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port = server.server_address[1]
    write_configuration(home, "https://localhost:%d" % port)
    print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
