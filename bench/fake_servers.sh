# Sourced by the listing benches: a scratch folder $work with a certificate for localhost,
# and start_server/stop_server for the Python stand-ins of bench/. Needs $root and $python.
work=$(mktemp -d)
server=""
stop_server() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  server=""
}
trap 'stop_server; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

# start_server HOME FAKE ARGS...: the stand-in, its port in $port.
start_server() {
  local home=$1 fake=$2
  shift 2
  mkdir -p "$home"
  "$python" "$root/bench/$fake" "$home" "$work/cert.pem" "$work/key.pem" "$@" >"$home/port" &
  server=$!
  while [ ! -s "$home/port" ]; do sleep 0.1; done
  port=$(head -n 1 "$home/port")
}
