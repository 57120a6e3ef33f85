#!/usr/bin/env python3
"""A stand-in infrastructure API for bench/sk_huge_reply_bench.sh: answers every REST call
under /rest/v3.1/ with one JSON list of SIZE bytes, and every XML-RPC call under
/xmlrpc/v3.1/ with one array value of about SIZE bytes, generated as it is sent (the
stand-in holds one small piece of it). With DECLARED=0 the reply has no Content-Length and
ends when the connection closes; otherwise it declares its length. With ITEM=empty the list
holds empty objects ({} and <value><struct></struct></value>), whose records take far more
than their text. Writes into ZANTREL_HOME
the stored API-key login of the plug-in and prints the port once it listens.

  sk_huge_reply_fake.py HOME CERT KEY SIZE
"""
import http.server
import json
import os
import ssl
import sys

ZONE = b'{"id":1234567,"name":"zone-%07d.example.com","serial":2026121601},'
ZONE_XML = (b"<value><struct><member><name>id</name><value><int>1234567</int></value></member>"
            b"<member><name>name</name><value><string>zone-%07d.example.com</string></value>"
            b"</member></struct></value>")


def shape(size, xml):
    """The reply's head, repeated item (each as long), tail, item count and total length."""
    if xml:
        head = b'<?xml version="1.0"?>\n<methodResponse><params><param><value><array><data>'
        tail = b"</data></array></value></param></params></methodResponse>"
        item = ZONE_XML
    else:
        head, tail, item = b"[", b'{"id":0,"name":"last.example.com"}]', ZONE
    if os.environ.get("ITEM") == "empty":
        item = b"<value><struct></struct></value>" if xml else b"{},"
    one = len(item % 0) if b"%" in item else len(item)
    count = max(0, (size - len(head) - len(tail)) // one)
    return head, item, tail, count, len(head) + count * one + len(tail)


def pieces(size, xml):
    """The reply in pieces of about 1 MiB, up to SIZE bytes."""
    head, item, tail, count, _ = shape(size, xml)
    formatted = b"%" in item
    one = len(item % 0) if formatted else len(item)
    yield head
    batch = max(1, (1 << 20) // one)
    for start in range(0, count, batch):
        end = min(count, start + batch)
        if formatted:
            yield b"".join(item % (i % 10000000) for i in range(start, end))
        else:
            yield item * (end - start)
    yield tail


def main():
    home, cert, key, size = sys.argv[1:5]
    size = int(size)
    declared = os.environ.get("DECLARED", "1") != "0"
    totals = {}
    for xml in (False, True):
        totals[xml] = shape(size, xml)[4] if declared else None
    directory = os.path.join(home, ".zantrel", "plugins", "skarneth")
    os.makedirs(directory, exist_ok=True)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        wbufsize = 1 << 20

        def answer(self):
            body = int(self.headers.get("Content-Length", "0"))
            if body:
                self.rfile.read(body)
            xml = self.path.startswith("/xmlrpc/")
            self.send_response(200)
            self.send_header("Content-Type", "text/xml" if xml else "application/json")
            if totals[xml] is not None:
                self.send_header("Content-Length", str(totals[xml]))
            else:
                self.send_header("Connection", "close")
                self.close_connection = True
            self.end_headers()
            try:
                for piece in pieces(size, xml):
                    self.wfile.write(piece)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                self.close_connection = True

        do_GET = answer
        do_POST = answer

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.handle_error = lambda *args: None  # zt drops the connection of a refused reply
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port = server.server_address[1]
    path = os.path.join(directory, "config.json")
    with open(path, "w") as f:
        json.dump({"SkarnethApiEndpoint": "https://localhost:%d/rest/v3.1" % port,
                   "SkarnethApiKey": "a" * 64, "SkarnethUsername": "sk-user"}, f)
    os.chmod(path, 0o600)
    print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
