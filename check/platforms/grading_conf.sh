# shellcheck shell=bash
# How a platform's script reads grading.conf: as data, never as shell. A
# line is blank, a comment (#), or KEY=VALUE with a known key; a value may
# stand in quotes, which are taken off, and nothing in it is expanded. A
# line end of Windows' (CR LF) is taken as a line end.
#
# read_grading_conf FILE: sets the settings the file names, each checked,
# over the defaults below. On a line it cannot take it sets conf_error to a
# sentence that names the line, and returns 1.

# The settings, read by the scripts that source this one.
# shellcheck disable=SC2034
CHECK_LANG=en CHECK_POINTS='' CHECK_PARTIAL='' CHECK_CASES='' CHECK_CASES_VISIBILITY=''
CHECK_UNCONFINED='' CHECK_CONTAINER_CONFINES='' LEARNER_CHECK=${LEARNER_CHECK:-} CHECK_TABLE=''
# shellcheck disable=SC2034
conf_error=""

grading_conf_keys=(CHECK_LANG CHECK_POINTS CHECK_PARTIAL CHECK_CASES CHECK_CASES_VISIBILITY
                   CHECK_UNCONFINED CHECK_CONTAINER_CONFINES LEARNER_CHECK CHECK_TABLE)

# grading_conf_value_error KEY VALUE: what is wrong with VALUE for KEY, or
# nothing where it is right.
grading_conf_value_error() {
    # A program of the table's, or instructor: the check itself refuses
    # one the table lacks.
    local name='[A-Za-z0-9_][A-Za-z0-9_.-]*'
    local number='([0-9]+(\.[0-9]*)?|\.[0-9]+)'
    case $1 in
        CHECK_LANG)
            [[ $2 =~ ^(en|cs)$ ]] || echo "CHECK_LANG is en or cs" ;;
        CHECK_POINTS)
            [[ $2 =~ ^$name=$number(,$name=$number)*$ ]] ||
                echo "CHECK_POINTS is a list of PROGRAM=N, such as rect_area_input=2,instructor=3, of the table's programs and instructor" ;;
        CHECK_PARTIAL | CHECK_UNCONFINED | CHECK_CONTAINER_CONFINES)
            [[ $2 =~ ^[01]?$ ]] || echo "$1 is 1, 0 or nothing" ;;
        CHECK_CASES | CHECK_TABLE)
            # A file beside grading.conf: a name, never a path.
            [[ $2 =~ ^([A-Za-z0-9_][A-Za-z0-9._-]*)?$ ]] ||
                echo "$1 is the name of a file beside grading.conf, of letters, digits, '.', '_' and '-'" ;;
        CHECK_CASES_VISIBILITY)
            [[ $2 =~ ^(visible|after_due_date|after_published|hidden)?$ ]] ||
                echo "CHECK_CASES_VISIBILITY is visible, after_due_date, after_published or hidden" ;;
        LEARNER_CHECK)
            [[ $2 =~ ^(/[^[:cntrl:]]*)?$ ]] || echo "LEARNER_CHECK is an absolute path" ;;
    esac
}

read_grading_conf() {
    local file=$1 line key value number=0 wrong seen
    local -A points_seen=()
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%$'\r'}
        # Leading and trailing blanks, then blank lines and comments.
        line=${line#"${line%%[![:space:]]*}"}
        line=${line%"${line##*[![:space:]]}"}
        [ -z "$line" ] || [ "${line:0:1}" = '#' ] && continue
        if [[ ! $line =~ ^([A-Za-z_][A-Za-z0-9_]*)=(.*)$ ]]; then
            conf_error="grading.conf, line $number: not KEY=VALUE"
            return 1
        fi
        key=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
        if [[ $value =~ ^\"([^\"]*)\"$ || $value =~ ^\'([^\']*)\'$ ]]; then
            value=${BASH_REMATCH[1]}
        else
            # A comment after a value that stands in no quotes.
            value=${value%%[[:space:]]#*}
            value=${value%"${value##*[![:space:]]}"}
        fi
        seen=''
        for wrong in "${grading_conf_keys[@]}"; do
            [ "$wrong" = "$key" ] && seen=1
        done
        if [ -z "$seen" ]; then
            conf_error="grading.conf, line $number: $key is not a setting (the settings: ${grading_conf_keys[*]})"
            return 1
        fi
        wrong=$(grading_conf_value_error "$key" "$value")
        if [ -z "$wrong" ] && [ "$key" = CHECK_POINTS ]; then
            points_seen=()
            local part
            IFS=, read -ra parts <<<"$value"
            for part in "${parts[@]}"; do
                [ -z "${points_seen[${part%%=*}]:-}" ] || wrong="CHECK_POINTS names ${part%%=*} twice"
                points_seen[${part%%=*}]=1
            done
        fi
        if [ -n "$wrong" ]; then
            # The value as printable ASCII, whatever bytes it holds.
            value=$(LC_ALL=C && printf '%s' "${value//[^[:print:]]/?}")
            conf_error="grading.conf, line $number: $wrong, not \"$value\""
            return 1
        fi
        printf -v "$key" '%s' "$value"
    done <"$file"
}

# grading_failed_text REASON: the sentence a learner reads where grading
# failed, in the language of CHECK_LANG.
grading_failed_text() {
    if [ "$CHECK_LANG" = cs ]; then
        echo "Hodnocení selhalo: $1. Napište vyučujícímu."
    else
        echo "Grading failed: $1. Tell your instructor."
    fi
}

# check_status_text STATUS [ERRORS]: the reason where the check ended with
# STATUS: its own last line in the file ERRORS ("learner_check: ..."), where
# it wrote one, else the status.
check_status_text() {
    local said=""
    [ -z "${2:-}" ] || said=$(grep -a '^learner_check: ' "$2" 2>/dev/null | tail -n 1)
    if [ -n "$said" ]; then
        echo "${said#learner_check: }"
    elif [ "$CHECK_LANG" = cs ]; then
        echo "kontrola skončila s kódem $1"
    else
        echo "the check ended with status $1"
    fi
}

# run_check RESULTS COMMAND...: runs the check, its own lines passed on.
# Status 0 is all passed, 1 not all; where it ended otherwise or left no
# RESULTS, RESULTS is removed, check_failure set to the reason the check
# gave last, and it returns 1.
check_failure=""
run_check() {
    local results=$1 errors status
    shift
    errors=$(mktemp)
    "$@" 2>"$errors"
    status=$?
    cat "$errors" >&2
    if [ "$status" -gt 1 ] || [ ! -s "$results" ]; then
        rm -f "$results"
        check_failure=$(check_status_text "$status" "$errors")
        rm -f "$errors"
        return 1
    fi
    rm -f "$errors"
}

# json_string TEXT: TEXT as a JSON string, a control character as "?".
json_string() {
    local text=${1//[[:cntrl:]]/?}
    text=${text//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}
