# Folder names a file system allows, each a learner's: odd_name_<n> as a
# format of sh's printf (octal escapes for what CMake's lists and strings
# would not keep), odd_name_shown_<n> as the check shows it.
set(odd_name_1 "[odd] name")
set(odd_name_shown_1 "[odd] name")
set(odd_name_2 "Nov\\303\\241k Ji\\305\\231\\303\\255")
set(odd_name_shown_2 "Novák Jiří")
set(odd_name_3 "semi\\073colon")
set(odd_name_shown_3 "semi;colon")
set(odd_name_4 "ends in \\134")
set(odd_name_shown_4 "ends in \\")
set(odd_name_5 "A & <B>")
set(odd_name_shown_5 "A & <B>")
set(odd_name_6 "not UTF-8 \\377\\376")
set(odd_name_shown_6 "not UTF-8 \\xff\\xfe")
set(odd_name_7 "%0200d")
string(REPEAT "0" 200 odd_name_shown_7)
# What a terminal would act on: an escape sequence, a right-to-left
# override, a C1 control (CSI).
set(odd_name_8 "esc \\033[31mred")
set(odd_name_shown_8 "esc \\x1b[31mred")
set(odd_name_9 "rtl \\342\\200\\256cba")
set(odd_name_shown_9 "rtl \\xe2\\x80\\xaecba")
set(odd_name_10 "csi \\302\\2332J")
set(odd_name_shown_10 "csi \\xc2\\x9b2J")
# What GitHub makes a mention of, and cmark-gfm an e-mail's link.
set(odd_name_11 "@novak a@b.cz")
set(odd_name_shown_11 "@novak a@b.cz")
set(odd_names 11)
