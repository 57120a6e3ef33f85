"""Decodes an XML-RPC method call from standard input with Python's own decoder and
prints it as JSON: {"method": name, "params": [...]}, times as {"dateTime.iso8601": text}
and binary data as {"base64": text}, so a test can compare what another implementation
reads from zt's requests."""
import base64
import json
import sys
import xmlrpc.client


def plain(value):
    if isinstance(value, xmlrpc.client.DateTime):
        return {"dateTime.iso8601": value.value}
    if isinstance(value, xmlrpc.client.Binary):
        return {"base64": base64.b64encode(value.data).decode("ascii")}
    if isinstance(value, dict):
        return {key: plain(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    return value


params, method = xmlrpc.client.loads(sys.stdin.buffer.read(), use_builtin_types=False)
json.dump({"method": method, "params": plain(params)}, sys.stdout, ensure_ascii=False)
