#!/usr/bin/env python3
"""A stand-in infrastructure API for the "zt sk hardware" benchmarks.

Serves over HTTPS on 127.0.0.1 the bare-metal package (Skarneth_Product_Package/
getAllObjects.json) of COUNT items with 20 prices each, laid out as
bench/hardware_order_bench.cpp builds it, and answers verifyOrder with the order's prices,
each with a fee and its item's description. Logs each request's path to HOME/requests.log,
writes into ZANTREL_HOME the stored API-key login of the plug-in and prints the port on its
first line of output once it listens.

  sk_hardware_fake.py HOME CERT KEY COUNT
"""
import http.server
import json
import os
import ssl
import sys
import urllib.parse

CATEGORIES = ["pri_ip_addresses", "vpn_management", "remote_management", "os", "bandwidth",
              "port_speed", "sec_ip_addresses", "pri_ipv6_addresses", "static_ipv6_addresses",
              "storage"]
PRICES = 20


def item(i):
    category = CATEGORIES[i % len(CATEGORIES)]
    record = {"keyName": "ITEM_%05d" % i, "description": "Item %d" % i,
              "itemCategory": {"id": i % len(CATEGORIES), "categoryCode": category},
              "attributes": [{"id": i, "attributeTypeKeyName": "NON_LACP"}] if i % 20 == 15 else [],
              # Every price but the last belongs to a location group that no region has.
              "prices": [dict({"id": i * 100 + j, "recurringFee": 0, "hourlyRecurringFee": 0},
                              **({"locationGroupId": 1000 + j} if j < PRICES - 1 else {}))
                         for j in range(PRICES)]}
    if category == "os":
        record["softwareDescription"] = {"id": i, "referenceCode": "OS_%05d" % i,
                                         "longDescription": "Operating system %d" % i}
    if category in ("bandwidth", "port_speed"):
        record["capacity"] = 0 if category == "bandwidth" else [10, 100, 1000, 10000][i // 10 % 4]
    return record


def package(count):
    return [{"id": 200, "keyName": "BARE_METAL_SERVER",
             "items": [item(i) for i in range(count)],
             "activePresets": [{"id": p, "keyName": "PRESET_%02d" % p, "name": "Preset %d" % p,
                                "description": "Preset number %d" % p} for p in range(40)],
             "regions": [{"keyname": "REGION_%02d" % r, "description": "Region %d" % r,
                          "location": {"location": {"id": r, "name": "dc%02d" % r,
                                                    "longName": "Data center %d" % r,
                                                    "priceGroups": [{"id": g} for g in range(1, 11)]}}}
                         for r in range(30)]}]


def main():
    home, cert, key, count = sys.argv[1:5]
    body = json.dumps(package(int(count))).encode()
    directory = os.path.join(home, ".zantrel", "plugins", "skarneth")
    os.makedirs(directory, exist_ok=True)
    log = open(os.path.join(home, "requests.log"), "a", buffering=1)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        wbufsize = 1 << 20

        def reply(self, status, data):
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            log.write(self.path + "\n")
            if urllib.parse.urlsplit(self.path).path.endswith("/Skarneth_Product_Package/getAllObjects.json"):
                self.reply(200, body)
            else:
                self.reply(404, b'{"error":"no route","code":"Skarneth_Exception"}')

        def do_POST(self):
            log.write(self.path + "\n")
            length = int(self.headers.get("Content-Length", "0"))
            order = json.loads(self.rfile.read(length) or b"{}").get("parameters", [{}])[0]
            prices = [{"id": p["id"], "recurringFee": 1.25, "item": {"description": "Price %d" % p["id"]}}
                      for p in order.get("prices", [])]
            self.reply(200, json.dumps(dict(order, prices=prices)).encode())

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port = server.server_address[1]
    path = os.path.join(directory, "config.json")
    with open(path, "w") as config:
        json.dump({"SkarnethApiEndpoint": "https://localhost:%d/rest/v3.1" % port,
                   "SkarnethApiKey": "a" * 64, "SkarnethUsername": "sk-user"}, config)
    os.chmod(path, 0o600)
    print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
