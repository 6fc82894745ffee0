#!/usr/bin/env bash
# Discovery over two network adapters, inside network namespaces this test
# makes itself. The program's side has the adapters 10.77.1.1 and 10.77.2.1
# (one end of a veth pair each); the other ends are two wires, each in a
# namespace of its own: modules 10.77.1.2 and 10.77.1.3 on the first,
# 10.77.2.2 on the second. pelinor-cli discover must list the three modules
# once each, with the adapter of their wire; then an IP-SETUP broadcast from
# the first adapter gives one module a new address, and the module on the
# other wire hears nothing of it. No packet leaves the namespaces.
# Usage: check_discovery_netns.sh PELINOR_SIM PELINOR_CLI
# Exit code 77 (skipped) where no network namespace can be made.
set -euo pipefail

sim=$1
cli=$2

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${PELINOR_NETNS_INSIDE:-}" != 1 ]; then
  unshare -n true 2>/dev/null || skip "no network namespace can be made here"
  command -v nsenter >/dev/null && command -v ip >/dev/null && command -v jq >/dev/null ||
    skip "nsenter, ip or jq missing"
  exec unshare -n env PELINOR_NETNS_INSIDE=1 "$0" "$@"
fi

# A namespace just made holds nothing but its loopback; anything else means
# this is not the namespace the test made.
[ "$(ip -o link show | wc -l)" -eq 1 ] || fail "not inside a fresh network namespace"
ip link set lo up

work=$(mktemp -d)
# Settings, audit trail and backups stay in the test's own folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/common" \
  PELINOR_PORT_DIR="$work/ports"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

own_namespace=$(readlink /proc/self/ns/net)

# A wire: a namespace held by a sleeping process, reached through nsenter.
make_wire() {
  unshare -n sleep 600 &
  pids+=("$!")
  local pid=$! tries
  for tries in $(seq 50); do
    [ "$(readlink "/proc/$pid/ns/net" 2>/dev/null)" != "$own_namespace" ] && break
    sleep 0.1
  done
  [ "$(readlink "/proc/$pid/ns/net")" != "$own_namespace" ] || fail "the wire's namespace did not appear"
  wire=$pid
}
make_wire
wire_a=$wire
make_wire
wire_b=$wire

# link WIRE-PID LOCAL-END WIRE-END ADAPTER-ADDRESS MODULE-ADDRESS...
link() {
  local pid=$1 here=$2 there=$3 adapter=$4
  shift 4
  ip link add "$here" type veth peer name "$there"
  ip link set "$there" netns "$pid"
  ip addr add "$adapter/24" dev "$here"
  ip link set "$here" up
  nsenter -t "$pid" -n ip link set lo up
  local address
  for address in "$@"; do nsenter -t "$pid" -n ip addr add "$address/24" dev "$there"; done
  nsenter -t "$pid" -n ip link set "$there" up
}
link "$wire_a" a0 a1 10.77.1.1 10.77.1.2 10.77.1.3
link "$wire_b" b0 b1 10.77.2.1 10.77.2.2

# start_sim NAME WIRE-PID ARGS...: the module in its wire's namespace, on the
# default ports; waits for its READY line.
start_sim() {
  local name=$1 pid=$2
  shift 2
  nsenter -t "$pid" -n "$sim" "$@" --log "$work/$name.log" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
  pids+=("$!")
  local tries
  for tries in $(seq 50); do
    grep -q '^READY' "$work/$name.out" && return 0
    sleep 0.1
  done
  fail "$name not ready: $(cat "$work/$name.out" "$work/$name.err")"
}
start_sim four "$wire_a" --profile Q0110-4-5-8.00 --host 10.77.1.2 --mac 00-20-4A-77-01-02
start_sim old "$wire_a" --profile Q0011-1-3-0.00 --host 10.77.1.3 --mac 00-20-4A-77-01-03
start_sim keypad "$wire_b" --profile Q0117-9-5-0.00 --host 10.77.2.2 --mac 00-20-4A-77-02-02

# The limited broadcast goes out of each adapter onto its own wire only.
json=$("$cli" discover --json --timeout 400 --adapter 10.77.1.1 --adapter 10.77.2.1 \
  --broadcast 255.255.255.255) || fail "discover failed: $json"
rows=$(jq -r '.[] | [.ip, .adapter, .mac, .firmware, .type, .selectable] | join(" ")' <<<"$json")
expected="10.77.1.2 10.77.1.1 00-20-4A-77-01-02 4-5-8.00 Q0110 true
10.77.1.3 10.77.1.1 00-20-4A-77-01-03 1-3-0.00 Q0011 true
10.77.2.2 10.77.2.1 00-20-4A-77-02-02 9-5-0.00 Q0117 true"
[ "$rows" = "$expected" ] || fail "discover listed:
$rows
expected:
$expected"
# The old layout's name comes from record 6, the new one's from record 4.
grep -q 'op=read-record-6' "$work/old.log" || fail "no record 6 read from the old layout"
! grep -q 'op=read-record-6' "$work/four.log" || fail "record 6 read from a new layout"
[ "$(jq -r '.[] | select(.ip == "10.77.1.2") | .description' <<<"$json")" != "" ] ||
  fail "no description for 10.77.1.2"

# IP-SETUP from the first adapter: the module with those MAC bytes takes
# the address, the other module on that wire passes it over, and the wire
# of the second adapter hears nothing.
message=$("$cli" set-ip --mac 00-20-4A-77-01-03 --ip 10.77.1.9 --adapter 10.77.1.1 \
  --broadcast 255.255.255.255) || fail "set-ip failed: $message"
for tries in $(seq 30); do
  grep -q 'op=ip-setup answer=ip=10.77.1.9' "$work/old.log" && break
  sleep 0.1
done
grep -q 'op=ip-setup answer=ip=10.77.1.9' "$work/old.log" || fail "the module did not take 10.77.1.9"
grep -q 'op=ip-setup answer=other-mac' "$work/four.log" || fail "the other module on the wire heard no IP-SETUP"
! grep -q 'op=ip-setup' "$work/keypad.log" || fail "the IP-SETUP reached the other wire"
echo "PASS: three modules on two adapters found; IP-SETUP applied on its wire only"
