"""Decodes an XML-RPC method call from standard input with Python's own decoder and
prints it as JSON: {"method": name, "params": [...]}, times as {"dateTime.iso8601": text}
and binary data as {"base64": text}, so a test can compare what another implementation
reads from zt's requests. Times are read into Python's own times, which takes only the
form XML-RPC defines ("20171105T14:03:00")."""
import base64
import datetime
import json
import sys
import xmlrpc.client


def plain(value):
    if isinstance(value, datetime.datetime):
        return {"dateTime.iso8601": value.strftime("%Y%m%dT%H:%M:%S")}
    if isinstance(value, bytes):
        return {"base64": base64.b64encode(value).decode("ascii")}
    if isinstance(value, dict):
        return {key: plain(item) for key, item in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(item) for item in value]
    return value


params, method = xmlrpc.client.loads(sys.stdin.buffer.read(), use_builtin_types=True)
json.dump({"method": method, "params": plain(params)}, sys.stdout, ensure_ascii=False)
