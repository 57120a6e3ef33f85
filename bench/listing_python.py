#!/usr/bin/env python3
"""The yardsticks of bench/listing_ratios.sh: a listing done by a plain Python script, and
the bare receiving of its replies.

  listing_python.py table KIND PORT CERT     # fetch, json.loads, print the table
  listing_python.py receive KIND PORT CERT PAGES  # fetch only; prints the reply bytes

`table` walks the pages as zt does (following each page's next link, so it must parse
them), keeps the rows and prints them as zt's table does: every column but the last padded
to its widest cell, every cell followed by three spaces. `receive` asks for the same pages
by their known addresses (page=N, pagetoken=tN) over one connection and reads every body
whole, so that what it measures is the wire, TLS and HTTP alone.
"""
import http.client
import json
import ssl
import sys
import urllib.parse


def crn_segment(text, n):
    parts = (text or "").split(":")
    return parts[n] if len(parts) == 10 else ""


def text(value):
    if value is None:
        return "-"
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


def dig(record, *path):
    for key in path:
        if not isinstance(record, dict):
            return None
        record = record.get(key)
    return record


def api_key_row(item):
    return [item["entity"].get("name", ""), item["entity"].get("description", ""),
            item["metadata"].get("createdAt", ""), item["metadata"].get("modifiedAt", "")]


def instance_row(item):
    return [item.get("name", ""), crn_segment(item.get("crn"), 5), item.get("state", ""),
            item.get("type", ""), ", ".join(item.get("tags") or [])]


def catalog_rows(item):
    # The service and, under it, each of its plans.
    rows = [[item.get("name", ""), item.get("id", ""), item.get("kind", ""),
             ", ".join(item.get("tags") or []), dig(item, "provider", "name") or ""]]
    for child in item.get("children") or []:
        rows.append(["   " + child.get("name", ""), child.get("id", ""), child.get("kind", ""),
                     ", ".join(child.get("tags") or []), dig(child, "provider", "name") or ""])
    return rows


def guest_row(item):
    return [text(item.get("id")), text(item.get("hostname")), text(item.get("primaryIpAddress")),
            text(item.get("primaryBackendIpAddress")), text(dig(item, "datacenter", "name")),
            text(dig(item, "activeTransaction", "transactionStatus", "name"))]


def volume_row(item):
    return [text(item.get("id")), text(item.get("username")),
            text(dig(item, "serviceResource", "datacenter", "name")),
            text(dig(item, "storageType", "keyName")).replace("_STORAGE", ""),
            text(item.get("capacityGb")), text(item.get("bytesUsed")),
            text(item.get("serviceResourceBackendIpAddress")), text(item.get("lunId")),
            text(item.get("activeTransactionCount")), text(item.get("notes"))]


def record_row(item):
    return [text(item.get("id")), text(item.get("host")), text(item.get("type")).upper(),
            text(item.get("ttl")), text(item.get("data"))]


# Each kind: the listing's first address, how its pages link, its headers and its rows.
KINDS = {
    "iam api-keys": ("/apikeys", "token",
                     ["Name", "Description", "Created At", "Last Updated"],
                     lambda item: [api_key_row(item)]),
    "resource service-instances": ("/v1/resource_instances", "next_url",
                                   ["Name", "Location", "State", "Type", "Tags"],
                                   lambda item: [instance_row(item)]),
    "catalog search": ("/api/v1", "next", ["Name", "ID", "Kind", "Tags", "Provider"],
                       catalog_rows),
    "sk vs list": ("/rest/v3.1/Skarneth_Account/getVirtualGuests.json", None,
                   ["id", "hostname", "primary_ip", "backend_ip", "datacenter", "action"],
                   lambda item: [guest_row(item)]),
    "sk block volume-list": ("/rest/v3.1/Skarneth_Account/getIscsiNetworkStorage.json", None,
                             ["id", "username", "datacenter", "storage_type", "capacity_gb",
                              "bytes_used", "ip_addr", "lunId", "active_transactions", "notes"],
                             lambda item: [volume_row(item)]),
    "sk dns record-list": ("/rest/v3.1/Skarneth_Dns_Domain/5/getResourceRecords.json", None,
                           ["ID", "host", "type", "ttl", "data"],
                           lambda item: [record_row(item)]),
}


class Client:
    def __init__(self, port, cert):
        context = ssl.create_default_context(cafile=cert)
        self.connection = http.client.HTTPSConnection("localhost", int(port), context=context)

    def get(self, path):
        self.connection.request("GET", path, headers={"Authorization": "bearer t"})
        reply = self.connection.getresponse()
        body = reply.read()
        if reply.status != 200:
            sys.exit("GET %s: %d" % (path, reply.status))
        return body


def pages(client, path, paging):
    url = path
    while url:
        page = json.loads(client.get(url))
        if paging is None:
            yield page
            return
        if paging == "token":
            yield page["items"]
            token = page.get("nextPageToken")
            url = "%s?pagetoken=%s" % (path, token) if token else None
        else:
            yield page["resources"]
            url = page.get(paging)
            if url and "://" in url:
                url = urllib.parse.urlsplit(url)._replace(scheme="", netloc="").geturl()


def print_table(headers, rows):
    widths = [len(h) for h in headers]
    for row in rows:
        for i, cell in enumerate(row[:-1]):
            if len(cell) > widths[i]:
                widths[i] = len(cell)
    out = []
    for row in [headers] + rows:
        cells = [cell.ljust(widths[i]) for i, cell in enumerate(row[:-1])]
        cells.append(row[-1])
        out.append("   ".join(cells) + "   \n")
    sys.stdout.write("".join(out))


def main():
    mode, kind, port, cert = sys.argv[1:5]
    path, paging, headers, rows_of = KINDS[kind]
    client = Client(port, cert)
    if mode == "receive":
        count = int(sys.argv[5])
        received = 0
        for page in range(count):
            url = path
            if paging == "token":
                url = "%s?pagetoken=t%d" % (path, page) if page else path
            elif paging is not None:
                url = "%s?page=%d" % (path, page) if page else path
            received += len(client.get(url))
        print(received)
        return
    rows = []
    for items in pages(client, path, paging):
        for item in items:
            rows.extend(rows_of(item))
    print_table(headers, rows)


if __name__ == "__main__":
    main()
