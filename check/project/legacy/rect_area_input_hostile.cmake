# Input nobody should type, and what rect_area_input must still do with it:
# end with status 0 after exactly its three lines (the count from -1 to 2),
# with nothing on standard error (nor a sanitizer's or memcheck's report).
# The input is <before>, then <times> times <unit>, then <after>; a unit of
# RANDOM stands for as many random bytes.

#           name                  before     times    unit      after
hostile_case(random_bytes         ""         65536    RANDOM    "")
hostile_case(mebibyte_of_digits   ""         1048576  "9"       " 2\n")
hostile_case(long_fraction        "0."       1048576  "3"       " 0.")
hostile_case(long_exponent        "1e"       1048576  "9"       " 1e-")
hostile_case(many_empty_lines     ""         100000   "\n"      "3 4\n")
hostile_case(long_line_of_letters ""         1048576  "x"       "\n")
hostile_case(lone_sign            "-"        0        ""        "\n")
hostile_case(sign_then_space      "+ 4\n"    0        ""        "")
hostile_case(lone_full_stop       "."        0        ""        " .\n")
hostile_case(exponent_no_digits   "1e 2E+\n" 0        ""        "")
# glibc reads 1 and 5, musl nothing, wine's msvcrt.dll ends the input.
hostile_case(exponent_then_space  "1e 5\n"   0        ""        "")
hostile_case(exponent_too_large   "1e99999 1e99999\n" 0 ""    "")
hostile_case(exponent_too_small   "1e-99999 -1e-99999\n" 0 ""  "")
hostile_case(int_exponent_wraps   "1e4294967297 2e-4294967297\n" 0 "" "")
hostile_case(diacritics           "čtyři pět\n" 0    ""        "")
hostile_case(number_then_letters  "3 čtyři\n" 0      ""        "")
hostile_case(largest_finite_sides "3.4e38 1.7e308\n" 0 ""      "")
# Infinity times 0: the sign of the NaN is the processor's.
hostile_case(infinity_times_zero  "1e39 0\n" 0        ""        "")
hostile_case(words_of_the_library "inf nan\n" 0      ""        "")
hostile_case(hexadecimal_numbers  "0x10 0x1p3\n" 0   ""        "")
