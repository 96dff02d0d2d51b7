# What rect_area_input prints for a given input: one case a row.
# The program's output is built from the row: the prompt, the count line with
# <count>, and the area line with the sides <a>, <b> and the <area>.
# A side the input does not give stays at its start, 0. After FLOAT_B: the
# second side and the area as a program that reads b as a float prints them.

#        name                  input                    count  a       b      area
area_case(one_line             "3 4\n"                  2   3.00     4.00   12.000)
area_case(decimal_fraction     "2.5 4\n"                2   2.50     4.00   10.000)
area_case(separate_lines       "3\n4\n"                 2   3.00     4.00   12.000)
area_case(empty_lines_first    "\n\n\n3\n\n\n4\n"       2   3.00     4.00   12.000)
area_case(tabs_and_cr_lf       "\t3\r\n\t4\r\n"         2   3.00     4.00   12.000)
area_case(third_number_ignored "3 4 5\n"                2   3.00     4.00   12.000)
area_case(signs_and_exponents  "+1e2 -2.5E-1\n"         2   100.00   -0.25  -25.000)
area_case(negative_side        "-2 3\n"                 2   -2.00    3.00   -6.000)
# a is a float and b a double: 0.005 is just below in one, just above in the other.
area_case(float_and_double     "0.005 0.005\n"          2   0.00     0.01   0.000
          FLOAT_B 0.00 0.000)
# 2^24 + 1 fits a double but not a float; the product needs a double too.
area_case(large_sides          "16777217 16777217\n"    2   16777216.00 16777217.00 281474993487872.000
          FLOAT_B 16777216.00 281474976710656.000)
area_case(decimal_comma        "3,5 2\n"                1   3.00     0.00   0.000)
area_case(second_not_a_number  "3 x\n"                  1   3.00     0.00   0.000)
area_case(input_ends_after_one "3"                      1   3.00     0.00   0.000)
area_case(letter_first         "x 4\n"                  0   0.00     0.00   0.000)
area_case(empty_input          ""                       -1  0.00     0.00   0.000)
