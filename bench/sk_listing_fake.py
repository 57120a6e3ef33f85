#!/usr/bin/env python3
"""A stand-in infrastructure API for the "zt sk vs list", "zt sk vs create", "zt sk dns import", "zt sk dns
record-list", "zt sk securitygroup rule-list", "zt sk block volume-list" and "zt sk loadbal detail" benchmarks.

Serves Skarneth_Account/getVirtualGuests.json over HTTPS on 127.0.0.1 as one reply of COUNT
virtual servers (every field of the listing's columns) and the rules of security group 1 as
one reply of COUNT rules (a third of them without remoteIp), the block and file volumes
(getIscsiNetworkStorage, getNasNetworkStorage) as COUNT volumes each, zone 5 (the only one
getDomains names) with COUNT resource records, load balancer 17 with
BALANCER_SERVERS virtual servers (default 200) of five services each, creates DNS zones and records
(each POST of one answered with the object and an id), takes CDN content loads and purges
(each answered yes), answers a virtual server order's verification with its container,
logs each request's path to
HOME/requests.log, and writes into ZANTREL_HOME the stored API-key login of the plug-in.
Prints the port on its first line of output once it listens.

  sk_listing_fake.py HOME CERT KEY COUNT
"""
import http.server
import itertools
import json
import os
import ssl
import sys
import threading
import urllib.parse

PATH = "/rest/v3.1/Skarneth_Account/getVirtualGuests.json"
BALANCER = ("/rest/v3.1/Skarneth_Network_Application_Delivery_Controller_LoadBalancer_"
            "VirtualIpAddress/17.json")
RULES_PATH = "/rest/v3.1/Skarneth_Network_SecurityGroup/1/getRules.json"
DOMAINS_PATH = "/rest/v3.1/Skarneth_Account/getDomains.json"
RECORDS_PATH = "/rest/v3.1/Skarneth_Dns_Domain/5/getResourceRecords.json"
VOLUME_PATHS = ("/rest/v3.1/Skarneth_Account/getIscsiNetworkStorage.json",
                "/rest/v3.1/Skarneth_Account/getNasNetworkStorage.json")


def guest(i):
    return {
        "id": 10000000 + i, "globalIdentifier": "g-%08d" % i,
        "hostname": "host%05d" % ((i * 7919) % 100000), "domain": "example.com",
        "maxCpu": 1 + i % 16, "maxMemory": 1024 * (1 + i % 64),
        "primaryIpAddress": "169.%d.%d.%d" % (i // 65536 % 256, i // 256 % 256, i % 256),
        "primaryBackendIpAddress": "10.%d.%d.%d" % (i // 65536 % 256, i // 256 % 256, i % 256),
        "datacenter": {"name": "dal%02d" % (i % 13)},
        "activeTransaction": {"transactionStatus": {"name": "RUNNING"}} if i % 10 == 0 else None,
        "powerState": {"name": "Running"}, "hourlyBillingFlag": i % 2 == 0,
        "createDate": "2017-06-01T16:04:05Z",
        "billingItem": {"orderItem": {"id": i, "order": {"userRecord": {"username": "ops"}}},
                        "recurringFee": "0"},
        "tagReferences": [{"tag": {"name": "web"}}, {"tag": {"name": "t%d" % (i % 5)}}],
    }


def rule(i):
    found = {"id": 20000000 + (i * 7919) % 1000003, "direction": "ingress" if i % 2 else "egress",
             "ethertype": "IPv4", "portRangeMin": i % 1024, "portRangeMax": 1024 + i % 1024,
             "protocol": ("tcp", "udp", "icmp")[i % 3]}
    if i % 3:
        found["remoteIp"] = "10.%d.%d.0/24" % ((i * 31) % 256, (i * 17) % 256)
    return found


def volume(i):
    return {
        "id": 20000000 + i, "username": "vol%07d-%d" % (i, i % 3),
        "lunId": str(i % 256), "capacityGb": 20 * (1 + i % 50),
        "bytesUsed": str((i * 104729) % 10737418240),
        "serviceResource": {"datacenter": {"name": "dal%02d" % (i % 13)}},
        "serviceResourceBackendIpAddress": "10.%d.%d.%d" % (i // 65536 % 256, i // 256 % 256, i % 256),
        "storageType": {"keyName": "ENDURANCE_BLOCK_STORAGE" if i % 2 else "PERFORMANCE_BLOCK_STORAGE"},
        "activeTransactionCount": i % 3,
        "fileNetworkMountAddress": "fsf-dal%02d.service.example.com:/%d" % (i % 13, i),
        "billingItem": {"orderItem": {"order": {"id": i, "userRecord": {"username": "ops"}}}},
    }


def resource_record(i):
    return {"id": 30000000 + i, "domainId": 5, "host": "host%06d" % i,
            "type": ("a", "aaaa", "cname", "txt")[i % 4], "ttl": 900 + i % 4 * 900,
            "data": "10.%d.%d.%d" % (i // 65536 % 256, i // 256 % 256, i % 256),
            "expire": None, "minimum": None, "mxPriority": None, "refresh": None,
            "retry": None, "responsiblePerson": None}


def balancer(count):
    """Load balancer 17 with COUNT virtual servers of one service group of five services."""
    def service(v, s):
        return {"id": v * 10 + s, "port": 8000 + s,
                "ipAddress": {"ipAddress": "10.0.%d.%d" % (v // 250, v % 250 + 1)},
                "healthChecks": [{"healthCheckTypeId": 21, "type": {"name": "HTTP"}}],
                "groupReferences": [{"weight": 1 + s}], "enabled": 1, "status": "UP"}
    servers = [{"id": 1000 + v, "port": 80 + v, "allocation": 100 // max(count, 1),
                "serviceGroups": [{"routingTypeId": 2, "routingType": {"name": "HTTP"},
                                   "routingMethodId": 10,
                                   "routingMethod": {"name": "ROUND_ROBIN"},
                                   "services": [service(v, s) for s in range(5)]}]}
               for v in range(count)]
    return {"id": 17, "ipAddress": {"ipAddress": "192.0.2.10"}, "connectionLimit": 100,
            "dedicatedFlag": False, "highAvailabilityFlag": True, "sslEnabledFlag": False,
            "virtualServers": servers}


def main():
    home, cert, key, count = sys.argv[1:5]
    body = json.dumps([guest(i) for i in range(int(count))]).encode()
    bodies = {PATH: body, RULES_PATH: json.dumps([rule(i) for i in range(int(count))]).encode()}
    volumes = json.dumps([volume(i) for i in range(int(count))]).encode()
    bodies.update({path: volumes for path in VOLUME_PATHS})
    # Zone example.com (id 5) and its COUNT resource records, for "sk dns record-list".
    bodies[DOMAINS_PATH] = b'[{"id": 5}]'
    bodies[RECORDS_PATH] = json.dumps([resource_record(i) for i in range(int(count))]).encode()
    bodies[BALANCER] = json.dumps(balancer(int(os.environ.get("BALANCER_SERVERS", "200")))).encode()
    directory = os.path.join(home, ".zantrel", "plugins", "skarneth")
    os.makedirs(directory, exist_ok=True)
    log = open(os.path.join(home, "requests.log"), "a", buffering=1)
    lock = threading.Lock()
    ids = itertools.count(1)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        disable_nagle_algorithm = True
        wbufsize = 1 << 20

        def do_GET(self):
            with lock:
                log.write(self.path + "\n")
            reply = bodies.get(urllib.parse.urlsplit(self.path).path)
            found = reply is not None
            reply = reply if found else b'{"error":"no route","code":"Skarneth_Exception"}'
            self.send_response(200 if found else 404)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        def do_POST(self):
            with lock:
                log.write(self.path + "\n")
            length = int(self.headers.get("Content-Length", "0"))
            sent = json.loads(self.rfile.read(length) or b"{}").get("parameters", [{}])[0]
            path = urllib.parse.urlsplit(self.path).path
            if path.endswith("/Skarneth_Virtual_Guest/generateOrderTemplate.json"):
                # A virtual server order verified: the container of its one guest.
                reply = json.dumps({"packageId": 46, "quantity": 1,
                                    "virtualGuests": [sent]}).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)
                return
            if path.endswith(("/loadContent.json", "/purgeCache.json")):
                # CDN content: a group of URLs, answered yes.
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", "4")
                self.end_headers()
                self.wfile.write(b"true")
                return
            created = sent
            found = path.endswith(("/Skarneth_Dns_Domain.json",
                                   "/Skarneth_Dns_Domain_ResourceRecord.json"))
            with lock:
                created["id"] = next(ids)
            reply = json.dumps(created).encode() if found else \
                b'{"error":"no route","code":"Skarneth_Exception"}'
            self.send_response(200 if found else 404)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port = server.server_address[1]
    endpoint = "https://localhost:%d/rest/v3.1" % port
    path = os.path.join(directory, "config.json")
    with open(path, "w") as f:
        json.dump({"SkarnethApiEndpoint": endpoint, "SkarnethApiKey": "a" * 64,
                   "SkarnethUsername": "sk-user"}, f)
    os.chmod(path, 0o600)
    print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
