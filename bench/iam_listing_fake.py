#!/usr/bin/env python3
"""A stand-in identity service for the iam listing benchmark.

Serves GET /apikeys and GET /serviceids over HTTPS on 127.0.0.1, each as COUNT records in
PAGES pages ("items" and "nextPageToken"; page N+1 is asked for with "pagetoken=tN"),
and writes into ZANTREL_HOME a configuration as "login" and "target" leave it. Every
request it answers adds a line to HOME/requests.log. Prints the port on its first line
of output once it listens.

  iam_listing_fake.py HOME CERT KEY COUNT PAGES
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
                   "CheckCLIVersionDisabled": True, "UsageStatsDisabled": True}, f)
    with open(os.path.join(directory, ".cf", "config.json"), "w") as f:
        json.dump({"ConfigVersion": 3, "APIVersion": "2.75.0", "Target": endpoint,
                   "AccessToken": "bearer " + uaa, "RefreshToken": "r"}, f)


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


def page_bodies(record, count, pages):
    per_page = count // pages
    bodies = []
    for page in range(pages):
        reply = {"items": [record(i) for i in range(page * per_page, (page + 1) * per_page)]}
        if page + 1 < pages:
            reply["nextPageToken"] = "t%d" % (page + 1)
        bodies.append(json.dumps(reply).encode())
    return bodies


def main():
    home, cert, key, count, pages = sys.argv[1:6]
    listings = {"/apikeys": page_bodies(api_key, int(count), int(pages)),
                "/serviceids": page_bodies(service_id, int(count), int(pages))}
    log = open(os.path.join(home, "requests.log"), "a", buffering=1)
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # A reply goes out in several TLS records; held back until the client acknowledges
        # the one before (which it delays), each page would wait some 40 ms.
        disable_nagle_algorithm = True
        wbufsize = 1 << 20

        def do_GET(self):
            with log_lock:
                log.write(self.path + "\n")
            url = urllib.parse.urlsplit(self.path)
            bodies = listings.get(url.path)
            status, body = 404, b'{"errorCode":"NOT_FOUND","errorMessage":"no route"}'
            if bodies is not None:
                page_token = urllib.parse.parse_qs(url.query).get("pagetoken", ["t0"])[0]
                status, body = 200, bodies[int(page_token[1:])]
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
