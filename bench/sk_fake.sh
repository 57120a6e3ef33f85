# Sourced by the sk benchmarks: starts the HTTPS stand-in of the infrastructure API
# (bench/sk_listing_fake.py, or the one `fake` names) with COUNT records in a fresh home,
# points zt at it and stops it on exit. Sets work (the home) and port.
work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server"; fi; rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
python3 "$root/bench/${fake:-sk_listing_fake.py}" "$work" "$work/cert.pem" "$work/key.pem" "${count:-0}" \
  >"$work/port" &
server=$!
while [ ! -s "$work/port" ]; do sleep 0.1; done
port=$(head -n 1 "$work/port")

export ZANTREL_HOME="$work" HOME="$work" SSL_CERT_FILE="$work/cert.pem"
export ENV_SK_API_ENDPOINT="https://localhost:$port/rest/v3.1"
"$zt" --version >/dev/null
