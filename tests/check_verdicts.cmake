# What the learner check says of each hand-in in handins/, one planted
# mistake each, and of the examples: what the summary says of the program
# (* for each), and text the feedback on the learner holds ("" for none).

#            hand-in              program         cell                               feedback
check_verdict(missing_end_of_line rect_area       "failed 2 of 2 cases: the two area lines"            "output line 2 is written by the printf on line 12 of rect_area/main.cpp\n    hint: Line 2, the second area line has no end of line: end the format of the printf on line 12 with \\n.")
check_verdict(space_for_tab       type_sizes      "failed 2 of 2 cases: the sizes of the types"            "output line 1 is written by the printf on line 5 of type_sizes.cpp\n    hint: Line 1, the double row: a space where a tab belongs, write \\t there in the format of the printf on line 5.")
check_verdict(tab_too_few         type_sizes      "failed 2 of 2 cases: the sizes of the types"            "output line 3 is written by the printf on line 7 of type_sizes.cpp\n    hint: Line 3, the int row: one tab too few, the format of the printf on line 7 has \\t there.")
check_verdict(wrong_decimals      rect_area_input "failed 13 of 36 cases: both sides on one line"        "output line 3 is written by the printf on line 12 of rect_area_input.cpp\n    hint: Line 3, the area line: the wrong number of decimals in the printf on line 12: the sides take two (%.2f), the area three (%.3f).")
check_verdict(decimal_comma       rect_area_input "failed 14 of 36 cases: both sides on one line"        "output line 3 is written by the printf on line 19 of rect_area_input.cpp\n    hint: Line 3, the area line: a decimal comma.")
check_verdict(sides_swapped       rect_area_input "failed 13 of 36 cases: both sides on one line"        "output line 3 is written by the printf on line 12 of rect_area_input.cpp\n    hint: Line 3, the area line: the sides are swapped: on line 12 pass printf a first, then b.")
# A line is pointed at only where it really differs: where the count may be
# any of several, the count line that is one of them is not.
check_verdict(area_cut_short      rect_area_input "failed 2 of 36 cases: sides too large for a float"     "the same difference in 1 more case:\n    the largest finite sides (" "-DNOT_FEEDBACK=the count line")
# Each difference once, with a command that shows it.
check_verdict(sides_swapped       rect_area_input "failed 13 of 36 cases: both sides on one line"        "the same difference in 12 more cases:\n    a side with decimals (2.5 4\\n)\n    each side on its own line (3\\n4\\n)\n"
  "-DNOT_FEEDBACK=case \"a decimal comma\"")
check_verdict(wrong_decimals      rect_area_input "failed 13 of 36 cases: both sides on one line"        "    to see it yourself: printf '3 4\\n' | ./rect_area_input\n")
check_verdict(prompt_with_printf  rect_area_input "failed 36 of 36 cases: both sides on one line"        "output line 1 is written by the printf on line 9 of rect_area_input.cpp\n    hint: Line 1, the prompt has no end of line: the prompt is written by the printf on line 9: puts adds a line end, printf does not, so write it with puts or end it with \\n.")
check_verdict(float_second_side   rect_area_input "failed 2 of 36 cases: 0.005 as a float and as a double" "hint: Line 3, the area line: the second side was read as a float.")
check_verdict(exit_status         rect_area       "failed 2 of 2 cases: the two area lines"            "hint: main ended with status 1: end it with return 0.")
# The first week's way: no prompt flushed, no side given a starting value;
# both only advice (the bench's class is made of it).
check_verdict(first_week          rect_area_input "passed, advice"                   "advice: The prompt was not there yet while the program waited for input")
check_verdict(written_differently *               "passed"                           "")
# The exercise lets the sides start unset: memcheck's finding is advice.
check_verdict(no_starting_values  rect_area_input "passed, advice"                   "advice: memcheck saw the program use a value that was never set")
# A leak is no finding of memcheck's for a learner: its advice is on values
# left unset, which a leak is not.
check_verdict(leaks_memory        rect_area_input "passed"                           "" "-DNOT_FEEDBACK=memcheck")
check_verdict(endless_loop        rect_area_input "timed out"                        "It used 2 s of processor time and was stopped.")
check_verdict(sleeps              rect_area       "timed out"                        "It did not end within 8 s and was stopped.")
check_verdict(memory_hog          type_sizes      "used too much memory"             "It used more than 256 MiB of memory and was stopped.")
check_verdict(opens_files         type_sizes      "opened too many files"            "It tried to have more than 64 files open at once, and could not go on.")
check_verdict(stderr_flood        type_sizes      "printed too much"                 "It wrote more than 1 MiB to standard error and was stopped there.")
check_verdict(endless_output      type_sizes      "printed too much"                 "It wrote more than 1 MiB to standard output and was stopped there.")
check_verdict(crash               rect_area_input "crashed"                          "It crashed" -DNO_CORE=1)
check_verdict(compile_error       rect_area       "did not build"                    "rect_area/main.cpp:8:10: error:")
check_verdict(examples            *               "passed"                           "")
check_verdict(endless_compile     rect_area       "did not build"                    "The compiler did not finish within 8 s and was stopped.")
# A program already built, and the two it lacks.
check_verdict(prebuilt            rect_area_input "passed"                           "")
check_verdict(prebuilt            rect_area       "not handed in"                    "")
# Files that are no program for the target are never run, through a shell or otherwise.
check_verdict(not_programs        type_sizes      "not a program for host"           "type_sizes: not a program for host: it is a script")
check_verdict(not_programs        rect_area       "not a program for host"           "rect_area: not a program for host: it is a Windows program")
check_verdict(not_programs        rect_area_input "not a program for host"           "it may not be run (it has no run bit)")
# A backslash in the output is not taken for an escape.
check_verdict(backslash_in_output rect_area       "failed 2 of 2 cases: the two area lines"            "received  Obsah obdelnika o stranach 2 a 9 je 18\\\\nObsah")
# Its two printfs have one format: which wrote the line is not known, and not said.
check_verdict(backslash_in_output rect_area       "failed 2 of 2 cases: the two area lines"            "" "-DNOT_FEEDBACK=is written by")
# What a program prints is text to the check, never a command of its own.
check_verdict(tries_to_end_the_text rect_area_input "failed 36 of 36 cases: both sides on one line"    "]==]) message(FATAL_ERROR \"the check ran this\") #")
# What a compiler and a program print reaches the terminal as text: escape
# sequences, a bell, OSC 52 (the clipboard), C1 and controls that reorder
# text shown as \xNN; an error line cut at 200 characters.
check_verdict(terminal_escapes    rect_area       "did not build"                    "" -DNO_RAW_CONTROLS=1)
# GCC keeps the control characters of an #error, which the check escapes;
# Clang leaves them out itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  check_verdict(terminal_escapes    rect_area       "did not build"                    "rect_area.cpp:2:2: error: #error \\x1b[31mred\\x07 \\x1b]52" -DNO_RAW_CONTROLS=1)
  check_verdict(terminal_escapes    rect_area       "did not build"                    "ZWNobyBoaQ==\\x07 \\x1b[3A\\x1b[2Kpassed passed passed 12345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567…\n")
endif()
check_verdict(terminal_escapes    type_sizes      "failed 2 of 2 cases: the sizes of the types"            "\\x1b[2J\\x1b[Hdouble \\xe2\\x80\\xaeetyB 8\\n\n" -DNO_RAW_CONTROLS=1)
check_verdict(terminal_escapes    type_sizes      "failed 2 of 2 cases: the sizes of the types"            "\\xc2\\x9b1Apassed\\n\n")
check_verdict(terminal_escapes    type_sizes      "failed 2 of 2 cases: the sizes of the types"            "output line 1 is written by the printf on line 5 of type_sizes.cpp\n")
# Shapes real classes hand in, each with its hint.
check_verdict(waits_for_key       type_sizes      "failed 1 of 2 cases: input left open and empty"   "hint: It waits for a key at its end (system(\"pause\"), getchar() or getch()): the check cannot press one.")
check_verdict(pause               rect_area       "failed 2 of 2 cases: the two area lines"            "hint: system(\"pause\") waits for a key, and only Windows has it")
# A key wait that reads what is left of the input passes: told by the
# source, once, where no failed case's hint tells it already.
check_verdict(getchar_at_end      rect_area_input "passed, advice"                                 "rect_area_input, advice: It waits for a key at its end (system(\"pause\"), getchar() or getch()): the check cannot press one. A program run in a console window needs no such wait:\n  end main with return 0.\n")
check_verdict(waits_for_key       type_sizes      "failed 1 of 2 cases: input left open and empty"       "" "-DNOT_FEEDBACK=advice:")
check_verdict(prompt_with_space   rect_area_input "failed 36 of 36 cases: both sides on one line"        "output line 1 is written by the printf on line 8 of rect_area_input.cpp\n    hint: Line 1, the prompt has no end of line: the prompt is written by the printf on line 8: puts adds a line end")
check_verdict(diacritics          rect_area_input "failed 36 of 36 cases: both sides on one line"        "output line 1 is written by the puts on line 7 of rect_area_input.cpp\n    hint: Line 1 has letters outside plain ASCII: diacritics, or text in a code page")
check_verdict(prompt_on_terminal  rect_area_input "failed 36 of 36 cases: both sides on one line"        "hint: The prompt is missing. Here the input is a file, not a keyboard")
check_verdict(stderr_text         rect_area       "failed 2 of 2 cases: the two area lines"            "hint: The program wrote to standard error: \"S = 18\".")
# One hand-in in both languages: the same verdict, and the hint in each.
check_verdict(sides_swapped       rect_area_input "failed 13 of 36 cases: both sides on one line"        "řádek 3 výstupu vypisuje printf na řádku 12 souboru rect_area_input.cpp\n    nápověda: Řádek 3, obsah: strany jsou prohozené: na řádku 12 předejte printf nejdřív a, potom b." CLASS class_cs "-DSAYS=neprošel 13 ze 36 případů: obě strany na jednom řádku")
check_verdict(sides_swapped       rect_area_input "failed 13 of 36 cases: both sides on one line"        "  stejný rozdíl ještě ve 12 případech:\n    strana s desetinnou částí (2.5 4\\n)\n    každá strana na vlastním řádku (3\\n4\\n)\n" CLASS class_cs)
check_verdict(sides_swapped       rect_area_input "failed 13 of 36 cases: both sides on one line"        "    vyzkoušejte sami: printf '3 4\\n' | ./rect_area_input\n" CLASS class_cs)
# What a hostile program tries gets it nothing: the caller's environment
# and descriptors, a daemon, a setuid copy, a runner it could stop or end.
check_verdict(prints_environment  type_sizes      "failed 2 of 2 cases: the sizes of the types"            "" -DNOWHERE=1)
check_verdict(passes_descriptors  rect_area       "passed"                           "" -DNO_FORGED=1)
check_verdict(daemon              rect_area       "passed"                           "" -DNO_DAEMON=1)
check_verdict(leaves_setuid       rect_area       "passed"                           "" -DNO_SETUID=1)
check_verdict(stops_all           rect_area       "passed"                           "")
# Nor the calls a system-call filter refuses, nor a key: the caller's, or
# one its other program keeps there for it.
check_verdict(calls_kernel        rect_area       "${calls_kernel_cell}"             "${calls_kernel_feedback}")
if(keys_closed)
  check_verdict(stashes_in_keys   type_sizes      "passed"                           "" -DNOWHERE=1 -DNO_KEYS_LEFT=1)
endif()
check_verdict(stashes_in_keys     rect_area_input "passed"                           "")
check_verdict(kills_all           rect_area       "passed"                           "")
# What the check takes of a hand-in: each file as itself; what it leaves, it says.
check_verdict(hard_link           rect_area       "did not build"                    "secret.h is a hard link, one of several names of one file: hand in a copy of the file" -DNOWHERE=1)
check_verdict(link_outside        rect_area_input "file refused"                     "rect_area_input: file refused: rect_area_input.cpp is a link to a file outside the hand-in: hand in the file itself"
  "-DJUNIT=<testcase classname=\"link_outside\" name=\"rect_area_input\" time=\"0.000\"><failure message=\"file refused\">rect_area_input.cpp is a link")
check_verdict(link_inside         rect_area       "failed 2 of 2 cases: the two area lines"            "built through a link")
check_verdict(huge_program        rect_area_input "file refused"                     "rect_area_input: file refused: rect_area_input is larger than 16 MiB: it was not taken")
# Hints that name the cause: int sides by their types, whether printed with
# %d or with %.2f as a hint on decimals alone would have them; b read with
# %f into a double on the first case shown; the pause of a program whose
# output is still in its buffer. A program reading with std::cin slips on
# the count alone.
check_verdict(int_sides           rect_area_input "failed 13 of 36 cases: both sides on one line"        "output line 3 is written by the printf on line 11 of rect_area_input.cpp\n    hint: Line 3, the area line: the sides need the exercise's types and conversions: a is a float, read with %f, and b a double, read with %lf;\n      print the sides with %.2f and the area with %.3f" "-DNOT_FEEDBACK=the wrong number of decimals")
check_verdict(ints_printed_as_doubles rect_area_input "failed 13 of 36 cases: both sides on one line"    "output line 3 is written by the printf on line 11 of rect_area_input.cpp\n    hint: Line 3, the area line: the sides need the exercise's types and conversions: a is a float, read with %f, and b a double, read with %lf;\n      print the sides with %.2f and the area with %.3f" "-DNOT_FEEDBACK=the wrong number of decimals")
check_verdict(double_b_read_as_float rect_area_input "failed 10 of 36 cases: both sides on one line"     "  case \"both sides on one line\", input: 3 4\\n\n    standard output differs:")
check_verdict(double_b_read_as_float rect_area_input "failed 10 of 36 cases: both sides on one line"     "hint: Line 3, the area line: the second side was read as a float. b is a double, read with %lf.")
check_verdict(pause_after_input   rect_area_input "failed 36 of 36 cases: both sides on one line"        "hint: system(\"pause\") waits for a key, and only Windows has it")
check_verdict(cin_count_on_empty  rect_area_input "failed 1 of 36 cases: no input at all"      "  case \"no input at all\", input: (none)\n")
# Where the IDEs put a program: any one source in its folder, a Visual
# Studio solution's project folder, Code::Blocks' and Dev-C++'s projects;
# their project and build files are never read.
check_verdict(vs_source_name      rect_area       "passed"                           "")
check_verdict(vs_solution         rect_area       "passed"                           "")
check_verdict(vs_solution_top     rect_area       "passed"                           "")
check_verdict(vs_solution_top     type_sizes      "passed"                           "")
check_verdict(codeblocks_project  rect_area       "passed"                           "")
check_verdict(devcpp_project      rect_area       "passed"                           "")
# Sources compiled together where one defines main; one another includes
# is not compiled again.
check_verdict(split_sources       rect_area       "passed"                           "")
check_verdict(split_sources       type_sizes      "passed"                           "")
check_verdict(two_mains           rect_area       "did not build"                    "rect_area: did not build: rect_area/ holds two programs: Source.cpp and main.cpp each define main: keep one" "-DNOT_FEEDBACK=The compiler's first errors")
# What was there instead of a program, and what is looked for.
check_verdict(c_source            rect_area       "not handed in"                    "rect_area: not handed in: rect_area/ held main.c; expected rect_area.cpp, rect_area/main.cpp, or one .cpp file in rect_area/")
check_verdict(c_source            type_sizes      "not handed in"                    "type_sizes: not handed in: the hand-in held only rect_area/; expected type_sizes.cpp")
# The compiler's messages in plain words, before its own lines; a program
# that built has its warnings told at the head, before its first case.
check_verdict(compile_error       rect_area       "did not build"                    "rect_area: what the compiler says, in plain words:\n    hint: rect_area/main.cpp, line 8: a semicolon is missing. Every statement ends with one: look at the end of this line and of the line before it.\nrect_area: did not build. The compiler's first errors:\n    rect_area/main.cpp:8:10: error:")
check_verdict(void_main           rect_area       "did not build"                    "hint: rect_area.cpp, line 3: main must return int: write int main() and end it with return 0")
# <stdio.h> comes first on every target, as msvcrt.dll's printf must on
# windows-x86: a program that forgot it is judged by what it prints.
check_verdict(no_stdio            type_sizes      "failed 2 of 2 cases: the sizes of the types" "" "-DNOT_FEEDBACK=#include <cstdio>")
check_verdict(misspelt_name       rect_area       "did not build"                    "hint: rect_area.cpp, line 8: the compiler does not know obsah. Perhaps you meant Obsah: a name must be written the same way each time")
check_verdict(windows_only        rect_area       "did not build"                    "hint: rect_area.cpp, line 2: <io.h> is a Windows-only header")
check_verdict(no_main             rect_area       "did not build"                    "hint: rect_area/main.cpp: there is no function main, where every program starts: write int main()")
check_verdict(percent_f_for_double rect_area_input "failed 13 of 36 cases: both sides on one line"       "rect_area_input: failed 13 of 36 cases: both sides on one line\n    hint: rect_area_input.cpp, line 10: %f in scanf reads a float, but the variable is a double: read a double with %lf")
check_verdict(void_main           rect_area       "did not build"                    "    nápověda: rect_area.cpp, řádek 3: funkce main musí vracet int: napište int main() a ukončete ji příkazem return 0" CLASS compile_hints_cs)
check_verdict(compile_error       rect_area       "did not build"                    "rect_area: co říká překladač, srozumitelně:\n    nápověda: rect_area/main.cpp, řádek 8: chybí středník." CLASS compile_hints_cs)
check_verdict(percent_f_for_double rect_area_input "failed 13 of 36 cases: both sides on one line"       "    nápověda: rect_area_input.cpp, řádek 10: %f ve scanf čte float, ale proměnná je double: double se čte pomocí %lf" CLASS compile_hints_cs)
# What the source's braces, ifs and declarations show, one hand-in of
# handins_compile/ for each.
check_verdict(closes_nothing      rect_area       "did not build"                    "hint: rect_area.cpp, line 7: this } closes nothing, as the function above it has ended: one } is too many here or above, or a { is missing in the function that begins on line 3." CLASS compile_hints)
check_verdict(open_block          rect_area       "did not build"                    "hint: rect_area.cpp, line 9: a closing brace } is missing: some { from line 3 on has no } of its own." CLASS compile_hints)
check_verdict(else_alone          rect_area       "did not build"                    "hint: rect_area.cpp, line 7: no if comes before this else in its function: leave the else out" CLASS compile_hints)
check_verdict(else_condition      rect_area       "did not build"                    "hint: rect_area.cpp, line 8: else takes no condition: for one, write else if (...)." CLASS compile_hints)
check_verdict(condition_closed    rect_area       "did not build"                    "hint: rect_area.cpp, line 6: the condition of if ends with the ) before ||: put the whole condition in one pair of ( )" CLASS compile_hints)
check_verdict(lone_word           rect_area       "did not build"                    "hint: rect_area.cpp, line 6: S stands alone here, and a name alone does nothing, so a ; is no fix" CLASS compile_hints)
check_verdict(declaration_cut     rect_area       "did not build"                    "hint: rect_area.cpp, line 5: the ; before b ends the declaration, so b is not declared: to declare both, put a comma between them" CLASS compile_hints)
check_verdict(declaration_differs rect_area       "did not build"                    "hint: rect_area.cpp, line 3: this declaration of area lists other parameters than its definition on line 11" CLASS compile_hints)
check_verdict(declared_later      rect_area       "did not build"                    "hint: rect_area.cpp, line 5: this is allowed in C but not in C++: area is called here before its declaration, which comes on line 9." CLASS compile_hints)
check_verdict(void_pointer        rect_area       "did not build"                    "hint: rect_area.cpp, line 6: this is allowed in C but not in C++: the void * that malloc returns does not become int* by itself." CLASS compile_hints)
check_verdict(power_operator      rect_area       "did not build"                    "hint: rect_area.cpp, line 6: ^ does not raise to a power in C or C++: write r * r, or pow(r, 2) with #include <cmath>." CLASS compile_hints)
check_verdict(comma_before_ampersand rect_area       "did not build"                    "hint: rect_area.cpp, line 6: a comma is missing between the text in quotes and &, as in scanf(\"%d\", &a)." CLASS compile_hints)
check_verdict(condition_parens    rect_area       "did not build"                    "hint: rect_area.cpp, line 6: the condition of if goes in parentheses: write if (a > b)." CLASS compile_hints)
