# shellcheck shell=bash
# What the platforms' tests share: a root of their own for bubblewrap, with
# the system's programs read-only, the folders given bound where the
# platform has them, and the host's lock folder of the box's users, so that
# checks here and outside never take the same user.
# in_platform_root BIND... -- COMMAND...: each BIND is "source:place",
# "source:place:ro" bound read-only, or "FOLDER" alone, bound read-only
# where it is; a later BIND covers an earlier one.
in_platform_root() {
    local binds=()
    while [ "$1" != -- ]; do
        case $1 in
            *:*:ro) binds+=(--ro-bind "${1%%:*}" "$(cut -d: -f2 <<<"$1")") ;;
            *:*) binds+=(--bind "${1%%:*}" "${1#*:}") ;;
            *) binds+=(--ro-bind "$1" "$1") ;;
        esac
        shift
    done
    shift
    mkdir -p /run/learner_check
    local root=()
    for folder in /usr /etc /opt; do
        [ -d "$folder" ] && root+=(--ro-bind "$folder" "$folder")
    done
    for link in bin lib lib32 lib64 sbin; do
        if [ -L "/$link" ]; then
            root+=(--symlink "$(readlink "/$link")" "/$link")
        elif [ -d "/$link" ]; then
            root+=(--ro-bind "/$link" "/$link")
        fi
    done
    "${BWRAP:-bwrap}" "${root[@]}" --proc /proc --dev /dev --tmpfs /tmp --tmpfs /run \
        --bind /run/learner_check /run/learner_check \
        "${binds[@]}" --die-with-parent -- "$@"
}
