# shellcheck shell=sh
# tree PID: the processes below PID, itself too, from /proc.
tree() {
  cat /proc/[0-9]*/status 2>/dev/null | awk -v root="$1" '
    /^Name:/ { pid = "" }
    /^Pid:/ { pid = $2 }
    /^PPid:/ { parent[pid] = $2 }
    END {
      found[root] = 1
      for (more = 1; more; ) {
        more = 0
        for (p in parent) {
          if (!(p in found) && (parent[p] in found)) { found[p] = 1; more = 1 }
        }
      }
      for (p in found) print p
    }'
}
