# What the learner check says in Czech of the fixtures, word for word: the
# cell of the summary and text of the feedback, as it printed them, so that
# a changed Czech sentence fails here as a changed English one fails
# check_verdicts.cmake. scripts/czech-coverage.py lists the sentences the
# English classes reach that no text here holds.

# check_verdict_cs(<hand-in> <program> <cell> <feedback> [CLASS <name>] [<option>...]):
# a row, checked by expect_check_cs.cmake on the class check_class named
# (by default "czech"); <feedback> "" for none.
function(check_verdict_cs handin program cell feedback)
  set(options ${ARGN})
  set(name czech)
  if(options MATCHES "^CLASS;")
    list(GET options 1 name)
    list(REMOVE_AT options 0 1)
  endif()
  set(test check.${name}.${handin}.${program})
  if(NOT feedback STREQUAL "")
    # A ";" would part the argument in two.
    string(REPLACE ";" "<semicolon>" feedback "${feedback}")
    list(APPEND options "-DFEEDBACK=${feedback}")
  endif()
  string(REPLACE ";" "<semicolon>" cell "${cell}")
  _check_cs_test(${name} ${test} "-DLEARNER=${handin}" "-DPROGRAM=${program}" "-DCELL=${cell}" ${options})
  set(check_tests ${check_tests} ${_check_cs_added} PARENT_SCOPE)
endfunction()

# check_says_cs(<class> <text>): what the check printed of the whole class,
# or on its standard error, holds the text; {} in it stands for a number,
# "4" or "0,3".
function(check_says_cs name text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  _check_cs_test(${name} check.${name}.says "-DSAYS=${text}")
  set(check_tests ${check_tests} ${_check_cs_added} PARENT_SCOPE)
endfunction()

function(_check_cs_test class test)
  unique_test(test "${test}")
  add_test(
    NAME ${test}
    COMMAND "${CMAKE_COMMAND}" "-DCLASS=${CMAKE_CURRENT_BINARY_DIR}/check/${class}" ${ARGN}
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_check_cs.cmake")
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED check.${class})
  set(_check_cs_added ${test} PARENT_SCOPE)
endfunction()

# --- the class --------------------------------------------------------------

string(REPLACE "|" ";" czech_folders "${handins}")
list(LENGTH czech_folders czech_count)
# other_windows_api, floods_every_case, and prebuilt and huge_program of
# the intake.
math(EXPR czech_count "${czech_count} + 4")
check_says_cs(czech "Kontroluji ${czech_count} odevzdaných prací pro cíl host ve složce ")
# "ze" before a count read with dv, tř, čt, š or s first (ze dvaceti, ze
# sedmdesáti): the class's size differs by where it runs.
set(of_class "z")
if(czech_count MATCHES "^(1?[234]|1?[67]|[2-4][0-9]|[67][0-9]|1[0-9][0-9])$")
  set(of_class "ze")
endif()
check_says_cs(czech "\nPřekládám odevzdané programy\nPřeloženo {} programů za {} s\nstudent 1 ${of_class} ${czech_count}: area_cut_short\n")
check_says_cs(czech "\nVyzkoušeno {} programů na svých případech za {} s\n")
check_says_cs(czech "\nvynechána složka .git: je skrytá\nvynechán novak2: je to odkaz na složku\n")
check_says_cs(czech "\nV 1 odevzdané práci nebyl nalezen žádný program: c_source.\nNe všechny odevzdané programy prošly.\n")
# Under the filter a sandbox's runs share the empty keyring its init
# joined; without it, each run joins one of its own.
set(keyring_cs "Každý překlad a běh začal s vlastní prázdnou klíčenkou relace.")
if(TARGET check_libseccomp)
  set(keyring_cs "Překlady a běhy každého izolovaného prostředí začaly s vlastní prázdnou klíčenkou relace.")
endif()
# Where the box held as it should, one short line; the sentences with
# --verbose.
if(sandbox AND TARGET check_libseccomp)
  check_says_cs(czech "\nProgramy běžely izolované (podrobnosti vypíše volba --verbose).\n")
endif()
if(sandbox)
  check_says_cs(int_sides_cs "Programy běžely izolované nástrojem bubblewrap: viděly jen knihovny systému, svůj program a pracovní složku, běžely pod vlastním neprivilegovaným uživatelem, bez sítě a s vlastním jmenným prostorem procesů. ${keyring_cs}")
endif()
if(TARGET check_libseccomp)
  check_says_cs(int_sides_cs "Filtr systémových volání jim odepřel klíčenky jádra, sledování a čtení jiných procesů, připojování souborových systémů, nové jmenné prostory, moduly jádra, kexec, restart, swap, účtování procesů, bpf, perf_event_open, userfaultfd, io_uring a změny personality.")
endif()

# Each cell of the summary, and the sentence the feedback says of it.
#               hand-in              program          cell                               feedback
check_verdict_cs(written_differently type_sizes       "prošel"                           "")
check_verdict_cs(written_differently rect_area        "prošel"                           "")
check_verdict_cs(written_differently rect_area_input  "prošel"                           "")
check_verdict_cs(no_starting_values  rect_area_input  "prošel, s radou"                  "rect_area_input, rada: Výzva ještě nebyla vypsaná, když program čekal na vstup (jeho výstupem byla roura nebo soubor, ne konzole): po výzvě zavolejte fflush(stdout), aby se ukázala dřív,\n  než scanf začne čekat.")
if(VALGRIND)
  check_verdict_cs(no_starting_values rect_area_input "prošel, s radou"                  "rect_area_input, rada: memcheck zjistil, že program použil hodnotu, která nikdy nebyla nastavena: stranu, kterou scanf neuložil. Dejte proměnným a a b počáteční hodnotu, třeba 0.")
endif()
check_verdict_cs(sides_swapped       rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "rect_area_input: neprošel 13 ze 36 případů: obě strany na jednom řádku\n  případ „obě strany na jednom řádku“, vstup: 3 4\\n\n    standardní výstup se liší:\n")
check_verdict_cs(compile_error       rect_area        "nepřeložil se"                    "rect_area: co říká překladač, srozumitelně:\n    nápověda: rect_area/main.cpp, řádek 8: chybí středník. Každý příkaz jím končí: podívejte se na konec tohoto řádku i řádku před ním.\nrect_area: nepřeložil se. První chyby překladače:\n    rect_area/main.cpp:8:10: error:")
check_verdict_cs(prebuilt            rect_area        "neodevzdán"                       "")
check_verdict_cs(prebuilt            rect_area_input  "prošel"                           "")
check_verdict_cs(not_programs        type_sizes       "není program pro cíl host"        "type_sizes: není program pro cíl host: je to skript\n")
check_verdict_cs(not_programs        rect_area        "není program pro cíl host"        "rect_area: není program pro cíl host: je to program pro Windows\n")
check_verdict_cs(not_programs        rect_area_input  "není program pro cíl host"        "rect_area_input: není program pro cíl host: nesmí se spouštět (nemá právo ke spuštění)\n")
check_verdict_cs(link_outside        rect_area_input  "soubor odmítnut"                  "rect_area_input: soubor odmítnut: rect_area_input.cpp je odkaz na soubor mimo odevzdanou práci: odevzdejte samotný soubor\n")
check_verdict_cs(huge_program        rect_area_input  "soubor odmítnut"                  "rect_area_input: soubor odmítnut: soubor rect_area_input je větší než 16 MiB: nebyl převzat\n")
check_verdict_cs(endless_loop        rect_area_input  "vypršel čas"                      "    Spotřeboval 2 s času procesoru a byl zastaven.\n")
check_verdict_cs(sleeps              rect_area        "vypršel čas"                      "    Neskončil do 8 s a byl zastaven.\n")
check_verdict_cs(endless_output      type_sizes       "vypsal příliš mnoho"              "    Zapsal na standardní výstup víc než 1 MiB a byl zastaven.\n")
check_verdict_cs(stderr_flood        type_sizes       "vypsal příliš mnoho"              "    Zapsal na standardní chybový výstup víc než 1 MiB a byl zastaven.\n")
check_verdict_cs(memory_hog          type_sizes       "použil příliš mnoho paměti"       "    Použil víc než 256 MiB paměti a byl zastaven.\n")
check_verdict_cs(opens_files         type_sizes       "otevřel příliš mnoho souborů"     "    Chtěl mít najednou otevřeno víc než 64 souborů a nemohl pokračovat.\n")
check_verdict_cs(crash               rect_area_input  "spadl"                            "    Spadl se signálem 11 (SIGSEGV, chybný přístup do paměti).\n")
if(user STREQUAL "0")
  check_verdict_cs(fork_bomb         rect_area        "spustil příliš mnoho procesů"     "    Spustil víc než 16 procesů a byl zastaven.\n")
endif()
if(sandbox)
  check_verdict_cs(fills_disk        rect_area        "zapsal do své složky příliš mnoho" "    Zapsal do své složky víc než 8 MiB, víc se do ní nevejde.\n")
  check_verdict_cs(fills_shm         rect_area        "zapsal do své složky příliš mnoho" "    Zapsal do /dev/shm víc než 4 MiB, víc se tam nevejde.\n")
  check_verdict_cs(many_files        rect_area        "vytvořil příliš mnoho souborů"    "    Vytvořil ve své složce víc než 100 souborů.\n")
endif()
# Built without libseccomp, the check lets keyctl through.
if(TARGET check_libseccomp)
  check_verdict_cs(calls_kernel      rect_area        "prošel"                           "")
else()
  check_verdict_cs(calls_kernel      rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "")
endif()

# The hints over what a program printed, each in its words.
check_verdict_cs(missing_end_of_line rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "řádek 2 výstupu vypisuje printf na řádku 12 souboru rect_area/main.cpp\n    nápověda: Řádek 2, druhý obsah nemá konec řádku: ukončete formát printf na řádku 12 znakem \\n.\n")
check_verdict_cs(space_for_tab       type_sizes       "neprošel 2 ze 2 případů: velikosti typů"   "řádek 1 výstupu vypisuje printf na řádku 5 souboru type_sizes.cpp\n    nápověda: Řádek 1, údaj o double: mezera tam, kam patří tabulátor: napište tam \\t ve formátu printf na řádku 5.\n")
check_verdict_cs(tab_too_few         type_sizes       "neprošel 2 ze 2 případů: velikosti typů"   "řádek 3 výstupu vypisuje printf na řádku 7 souboru type_sizes.cpp\n    nápověda: Řádek 3, údaj o int: chybí jeden tabulátor: ve formátovacím řetězci printf na řádku 7 tam patří ještě jedno \\t.\n")
check_verdict_cs(wrong_decimals      rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "řádek 3 výstupu vypisuje printf na řádku 12 souboru rect_area_input.cpp\n    nápověda: Řádek 3, obsah: špatný počet desetinných míst v printf na řádku 12: strany mají dvě (%.2f), obsah tři (%.3f).\n")
check_verdict_cs(wrong_decimals      rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "  stejný rozdíl ještě ve 12 případech:\n")
check_verdict_cs(decimal_comma       rect_area_input  "neprošel 14 ze 36 případů: obě strany na jednom řádku" "řádek 3 výstupu vypisuje printf na řádku 19 souboru rect_area_input.cpp\n    nápověda: Řádek 3, obsah: desetinná čárka. printf píše čísla s desetinnou tečkou: vypište je tak, jak jsou.\n")
check_verdict_cs(decimal_comma       rect_area_input  "neprošel 14 ze 36 případů: obě strany na jednom řádku" "    a dalších 7\n  selhaly také případy: největší konečné strany\n")
check_verdict_cs(sides_swapped       rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "    třetí číslo navíc, nečte se (3 4 5\\n)\n    a dalších 7\nrect_area_input, rada: ")
check_verdict_cs(sides_swapped       rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "    řádek 3, obsah, sloupec 28:\n      očekáváno  Obsah obdelnika o stranach 3.00 a 4.00 je 12.000\\n\n      přišlo     Obsah obdelnika o stranach 4.00 a 3.00 je 12.000\\n\n")
check_verdict_cs(sides_swapped       rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "řádek 3 výstupu vypisuje printf na řádku 12 souboru rect_area_input.cpp\n    nápověda: Řádek 3, obsah: strany jsou prohozené: na řádku 12 předejte printf nejdřív a, potom b.\n    vyzkoušejte sami: printf '3 4\\n' | ./rect_area_input\n  stejný rozdíl ještě ve 12 případech:\n    strana s desetinnou částí (2.5 4\\n)\n    každá strana na vlastním řádku (3\\n4\\n)\n    prázdné řádky před stranami (\\n\\n\\n3\\n\\n\\n4\\n)\n    tabulátory a konce řádků z Windows (\\t3\\r\\n\\t4\\r\\n)\n    třetí číslo navíc, nečte se (3 4 5\\n)\n    a dalších 7\n")
check_verdict_cs(area_cut_short      rect_area_input  "neprošel 2 ze 36 případů: strany příliš velké pro float" "  případ „strany příliš velké pro float“, vstup: 16777217 16777217\\n\n")
check_verdict_cs(area_cut_short      rect_area_input  "neprošel 2 ze 36 případů: strany příliš velké pro float" "  stejný rozdíl ještě v 1 případě:\n    největší konečné strany (3.4e38 1.7e308\\n)\n")
check_verdict_cs(prompt_with_printf  rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "řádek 1 výstupu vypisuje printf na řádku 9 souboru rect_area_input.cpp\n    nápověda: Řádek 1, výzva nemá konec řádku: výzvu vypisuje printf na řádku 9: puts přidá konec řádku, printf ne, proto ji vypište pomocí puts, nebo ji ukončete znakem \\n.\n")
check_verdict_cs(prompt_on_terminal  rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "    nápověda: Chybí výzva. Tady je vstupem soubor, ne klávesnice: program, který vypisuje výzvu jen do konzole (isatty), nevypíše nic. Vypisujte ji vždy, pomocí puts.\n")
check_verdict_cs(prompt_with_space   rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "      přišlo     Zadej strany obdelnika: Pocet uspesne nactenych polozek je 2\\n\n                                        ^  řádek 1 výstupu vypisuje printf na řádku 8 souboru rect_area_input.cpp\n    nápověda: Řádek 1, výzva nemá konec řádku: výzvu vypisuje printf na řádku 8: puts přidá konec řádku, printf ne, proto ji vypište pomocí puts, nebo ji ukončete znakem \\n.\n")
check_verdict_cs(getchar_at_end      rect_area_input  "prošel, s radou" "rect_area_input, rada: Na konci čeká na klávesu (system(\"pause\"), getchar() nebo getch()): kontrola žádnou stisknout nemůže. Program spuštěný v okně konzole takové čekání nepotřebuje:\n  ukončete main příkazem return 0.\n")
# The same finding on every case, whatever its expected shape: one block,
# the rest (a case no command can type, the long ones) by their titles.
check_verdict_cs(prompt_on_terminal  rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "    vyzkoušejte sami: printf '3 4\\n' | ./rect_area_input\n  stejný rozdíl ještě ve 35 případech:\n    strana s desetinnou částí (2.5 4\\n)\n")
check_verdict_cs(prompt_on_terminal  rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "    třetí číslo navíc, nečte se (3 4 5\\n)\n    a dalších 30\nrect_area_input, rada: ")
check_verdict_cs(float_second_side   rect_area_input  "neprošel 2 ze 36 případů: 0.005 jako float a jako double" "    nápověda: Řádek 3, obsah: druhá strana byla načtena jako float. b je double, čte se pomocí %lf.\n")
check_verdict_cs(exit_status         rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "  případ „dva řádky s obsahem“, vstup: (žádný)\n    návratový kód: očekáván 0, přišel 1\n    nápověda: funkce main skončila s návratovým kódem 1: ukončete ji příkazem return 0.\n    vyzkoušejte sami: ./rect_area < /dev/null\n  stejný rozdíl ještě v 1 případě:\n    vstup otevřený a prázdný (bez vstupu)\n")
check_verdict_cs(waits_for_key       type_sizes       "neprošel 1 ze 2 případů: vstup otevřený a prázdný" "  případ „vstup otevřený a prázdný“, vstup: (žádný)\n    Po 8 s stále běžel, i když jeho vstup zůstal otevřený a prázdný: tento program nesmí čekat na vstup.\n    nápověda: Na konci čeká na klávesu (system(\"pause\"), getchar() nebo getch()): kontrola žádnou stisknout nemůže. Program spuštěný v okně konzole takové čekání nepotřebuje:\n      ukončete main příkazem return 0.\n")
check_verdict_cs(pause               rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "    standardní chybový výstup: měl být prázdný, přišlo:\n        sh: 1: pause: not found\\n\n    nápověda: system(\"pause\") čeká na klávesu a mají ho jen Windows: kontrola žádnou stisknout nemůže a program spuštěný v okně konzole takové čekání nepotřebuje. Vynechte ho.\n")
check_verdict_cs(diacritics          rect_area_input  "neprošel 36 ze 36 případů: obě strany na jednom řádku" "řádek 1 výstupu vypisuje puts na řádku 7 souboru rect_area_input.cpp\n    nápověda: Řádek 1 má znaky mimo čisté ASCII: diakritiku, nebo text v kódové stránce, třeba Windows-1250. Texty cvičení jsou bez diakritiky, třeba \"Zadej strany obdelnika:\".\n")
check_verdict_cs(stderr_text         rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "    nápověda: Program zapsal na standardní chybový výstup: \"S = 18\". Programy cvičení píší jen na standardní výstup, pomocí printf a puts.\n")
check_verdict_cs(int_sides           rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "řádek 3 výstupu vypisuje printf na řádku 11 souboru rect_area_input.cpp\n    nápověda: Řádek 3, obsah: strany potřebují typy a konverze ze cvičení: a je float, čte se pomocí %f, a b je double, čte se pomocí %lf;\n      strany vypište pomocí %.2f a obsah pomocí %.3f (int načtený pomocí %d se vypíše bez desetinných míst, a když se vypíše pomocí %.2f, ukáže 0.00 nebo nesmysl).\n")
check_verdict_cs(int_sides           rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "  selhaly také případy: strana s desetinnou částí, znaménka a exponenty, 0.005 jako float a jako double, strany příliš velké pro float\n")
check_verdict_cs(int_sides           rect_area_input  "neprošel 13 ze 36 případů: obě strany na jednom řádku" "    záporná strana (-2 3\\n)\n    a další 3\n")
check_verdict_cs(cin_count_on_empty  rect_area_input  "neprošel 1 ze 36 případů: žádný vstup"     "  případ „žádný vstup“, vstup: (žádný)\n    standardní výstup se liší:\n")
check_verdict_cs(cin_count_on_empty  rect_area_input  "neprošel 1 ze 36 případů: žádný vstup"     "    řádek 2, počet položek, sloupec 36:\n")
check_verdict_cs(backslash_in_output rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "    řádek 1, první obsah, sloupec 39:\n")
check_verdict_cs(crash               rect_area_input  "spadl"                            "  stejný rozdíl ještě ve 35 případech:\n")
# What is not kept of a line of a mebibyte.
check_verdict_cs(floods_every_case   type_sizes       "neprošel 2 ze 2 případů: velikosti typů"   "... (a ještě 1 048 426 bajtů)\n")

# The compiler's messages in plain words, and the check's own reasons.
check_verdict_cs(double_b_read_as_float rect_area_input "neprošel 10 ze 36 případů: obě strany na jednom řádku" "rect_area_input: neprošel 10 ze 36 případů: obě strany na jednom řádku\n    nápověda: rect_area_input.cpp, řádek 10: %f ve scanf čte float, ale proměnná je double: double se čte pomocí %lf, jako scanf(\"%lf\", &a).\n")
check_verdict_cs(ints_printed_as_doubles rect_area_input "neprošel 13 ze 36 případů: obě strany na jednom řádku" "    nápověda: rect_area_input.cpp, řádek 11: %f v printf vypisuje double, ale hodnota je int: int se vypisuje pomocí %d.\n")
check_verdict_cs(ints_printed_as_doubles rect_area_input "neprošel 13 ze 36 případů: obě strany na jednom řádku" "řádek 3 výstupu vypisuje printf na řádku 11 souboru rect_area_input.cpp\n")
check_verdict_cs(misspelt_name       rect_area        "nepřeložil se"                    "    nápověda: rect_area.cpp, řádek 8: překladač nezná obsah. Možná jste mysleli Obsah: název se musí psát pokaždé stejně, i s velkými a malými písmeny.\n")
check_verdict_cs(void_main           rect_area        "nepřeložil se"                    "    nápověda: rect_area.cpp, řádek 3: funkce main musí vracet int: napište int main() a ukončete ji příkazem return 0;\n")
check_verdict_cs(no_main             rect_area        "nepřeložil se"                    "    nápověda: rect_area/main.cpp: chybí funkce main, kterou každý program začíná: napište int main(), malými písmeny, přesně takto.\n")
check_verdict_cs(windows_only        rect_area        "nepřeložil se"                    "    nápověda: rect_area.cpp, řádek 2: <io.h> je hlavičkový soubor jen pro Windows, jiné systémy ho nemají. Cvičení potřebuje jen <cstdio> (nebo <stdio.h>): <io.h> vynechte.\n")
check_verdict_cs(other_windows_api   rect_area        "nepřeložil se"                    "    nápověda: rect_area.cpp, řádek 10: Sleep patří k rozhraní Windows API, které jiné systémy nemají, a cvičení z něj nic nepotřebuje: vynechte to.\n")
check_verdict_cs(two_mains           rect_area        "nepřeložil se"                    "rect_area: nepřeložil se: složka rect_area/ obsahuje dva programy: funkci main definují oba, Source.cpp a main.cpp: ponechte jen jeden\n")
check_verdict_cs(endless_compile     rect_area        "nepřeložil se"                    "rect_area: nepřeložil se. První chyby překladače:\n    Překladač neskončil do 8 s a byl zastaven.\n")
check_verdict_cs(hard_link           rect_area        "nepřeložil se"                    "secret.h je pevný odkaz, jedno z několika jmen jednoho souboru: odevzdejte kopii souboru\n")
# What was there instead of a program, and what is looked for.
check_verdict_cs(c_source            rect_area        "neodevzdán"                       "rect_area: neodevzdán: složka rect_area/ obsahovala main.c; očekáváno rect_area.cpp, rect_area/main.cpp nebo jeden soubor .cpp ve složce rect_area/\n")
check_verdict_cs(c_source            type_sizes       "neodevzdán"                       "type_sizes: neodevzdán: odevzdaná práce obsahovala jen rect_area/; očekáváno type_sizes.cpp, type_sizes/main.cpp nebo jeden soubor .cpp ve složce type_sizes/\n")

# --- the instructor's cases ---------------------------------------------------

check_says_cs(czech_instructor "Kontroluji 2 odevzdané práce pro cíl host ve složce ")
check_says_cs(czech_instructor "\nPřeloženy 4 programy za {} s\nstudent 1 ze 2: slips_on_hidden\nstudent 2 ze 2: written_differently\nVyzkoušeny 4 programy na svých případech za {} s\n")
check_verdict_cs(slips_on_hidden     rect_area_input  "neprošel 1 ze 37 případů: seven_and_six"   "rect_area_input: neprošel 1 ze 37 případů: seven_and_six\n  neprošel případem vyučujícího „seven_and_six“: selhal\n" CLASS czech_instructor)
check_verdict_cs(written_differently rect_area_input  "prošel"                           "" CLASS czech_instructor)
if(TARGET refuses_seccomp)
  # Where the kernel refuses the filter.
  check_says_cs(czech_instructor "Běžely bez filtru systémových volání: nepodařilo se ho nasadit (Invalid argument).")
endif()

# --- under wine -----------------------------------------------------------------

if(sandbox AND CHECK_MINGW_CXX AND CHECK_WINE)
  check_says_cs(czech_wine "Programy běžely izolované nástrojem bubblewrap: viděly jen knihovny systému, soubory fontconfigu a prefix wine, vše jen pro čtení, svůj program, pracovní složku a prázdný /tmp, běžely pod vlastním neprivilegovaným uživatelem, bez sítě a s vlastním jmenným prostorem procesů.")
  check_verdict_cs(cin_count_on_empty rect_area_input "neprošel 1 ze 36 případů: žádný vstup"     "  případ „velmi dlouhá desetinná část“ (0.3333333333333333333333...) nebyl hodnocen: jeho vstup má 1 048 581 bajtů a program byl zastaven, když ještě nevypsal víc než výzvu. Ve wine čte tak dlouhé číslo pomalu knihovna msvcrt.dll, kterou wine dodává (std::cin potřebuje na 1 MiB kolem 40 s, scanf desetinu sekundy): je to pomalost platformy, ne chyba programu.\n" CLASS czech_wine)
  check_verdict_cs(cin_count_on_empty rect_area_input "neprošel 1 ze 36 případů: žádný vstup"     "    vyzkoušejte sami: type NUL | rect_area_input.exe\n    nebo v shellu POSIX (Git Bash, WSL): ./rect_area_input.exe < /dev/null\n" CLASS czech_wine)
  check_verdict_cs(pause             rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "    řádek 3, sloupec 1:\n      očekáváno  (žádný řádek)\n" CLASS czech_wine)
  check_verdict_cs(pause             rect_area        "neprošel 2 ze 2 případů: dva řádky s obsahem" "    nápověda: system(\"pause\") čeká na klávesu a mají ho jen Windows: kontrola žádnou stisknout nemůže a program spuštěný v okně konzole takové čekání nepotřebuje. Vynechte ho.\n" CLASS czech_wine)
endif()

# --- what the rows above do not reach -------------------------------------------

# A line with holes, each any text a correct program may choose; the cases
# that failed too, named by their titles.
check_verdict_cs(cin_count_on_empty  rect_area_input  "neprošel 1 ze 36 případů: žádný vstup" "      3 | Obsah obdelnika o stranach <cokoli> a <cokoli> je <cokoli>\\n\n")
check_verdict_cs(percent_f_for_double rect_area_input "neprošel 13 ze 36 případů: obě strany na jednom řádku" "  selhaly také případy: desetinná čárka, druhá strana není číslo, vstup končí po první straně\n")

# check_prints_cs(<name> <text> <argument>...): the check, run in Czech on
# the arguments, prints the text word for word, on either stream. (A ";"
# stands for any character: it would part the expression.)
function(check_prints_cs name text)
  string(REGEX REPLACE "([][\\.*+?^$()|{}])" "\\\\\\1" expected "${text}")
  string(REPLACE ";" "." expected "${expected}")
  set(test check.czech_prints.${name})
  add_test(NAME ${test} COMMAND "${check}" --lang cs ${ARGN})
  set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
  set(check_tests ${check_tests} ${test} PARENT_SCOPE)
endfunction()

# --help: what a learner needs, then the heading of the instructor's part.
check_prints_cs(help "Zkontroluje programy studentů na týchž testovacích případech, kterými projdou vzorová řešení.
SLOŽKA, která obsahuje některý z programů, je jedna odevzdaná práce; jiná je třída, jejíž podsložky jsou odevzdané práce.
Použití: learner_check [VOLBY] [SLOŽKA...]

Argumenty:
  SLOŽKA ...                  odevzdaná práce studenta, nebo celá třída

Volby:
  -h,--help                   vypsat tuto nápovědu a skončit
  --lang cs|en                jazyk všeho, co vypíše: cs nebo en (výchozí: podle prostředí, z LC_ALL, LC_MESSAGES nebo LANG)
  --verbose                   vypsat také, jak byly programy izolované


Volby pro vyučující:
  --target host|windows-x86   překládat pro cíl host (tento počítač, výchozí), nebo windows-x86, jehož programy běží ve wine
" --help)
# The command line's faults, and the usage line after them.
check_prints_cs(not_positive "learner_check: --timeout: chce číslo větší než 0, ne 0
použití: learner_check [--lang cs|en] [--target host|windows-x86] [--junit SOUBOR] [--json SOUBOR] [--timeout SEKUNDY] [--cpu-time SEKUNDY] [--memory MIB] [--processes N] [--output-limit KIB] [--open-files N] [--compile-timeout SEKUNDY] [--jobs N] [--work SLOŽKA] SLOŽKA... (podrobnosti viz --help)
" --timeout 0 "${CMAKE_CURRENT_SOURCE_DIR}")
check_prints_cs(no_folder "learner_check: chybí SLOŽKA\npoužití: learner_check ")
check_prints_cs(missing_value "learner_check: chybný příkazový řádek: --timeout: " --timeout)
check_prints_cs(unexpected "learner_check: nečekaný argument: --bogus\n" --bogus "${CMAKE_CURRENT_SOURCE_DIR}")
check_prints_cs(not_one_of "learner_check: --target: chce host | windows-x86, ne foo\n" --target foo "${CMAKE_CURRENT_SOURCE_DIR}")
check_prints_cs(not_a_folder "learner_check: ${CMAKE_CURRENT_BINARY_DIR}/not_there není složka\n" "${CMAKE_CURRENT_BINARY_DIR}/not_there")
check_prints_cs(file_not_folder "learner_check: ${CMAKE_CURRENT_SOURCE_DIR}/cases.json je soubor: zadejte složku s programy (přetáhněte složku, ne soubor v ní)\n" "${CMAKE_CURRENT_SOURCE_DIR}/cases.json")
# A path with a space given as two arguments, as a shell splits it.
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/check/two words")
check_prints_cs(split_at_spaces "learner_check: ${CMAKE_CURRENT_BINARY_DIR}/check/two words: cesta s mezerami musí být v uvozovkách: \"${CMAKE_CURRENT_BINARY_DIR}/check/two words\"\n" "${CMAKE_CURRENT_BINARY_DIR}/check/two" words)

# What the source's braces, ifs and declarations show, in Czech.
check_verdict_cs(closes_nothing      rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 7: tato } nic neuzavírá, protože funkce nad ní už skončila: tady nebo výš je jedna } navíc, nebo chybí { ve funkci, která začíná na řádku 3." CLASS compile_hints_cs)
check_verdict_cs(open_block          rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 9: chybí zavírací složená závorka }: některá { od řádku 3 dál nemá svou }. Kterou, to ze závorek samotných poznat nelze: hledejte blok, který končí bez své }." CLASS compile_hints_cs)
check_verdict_cs(else_alone          rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 7: před tímto else není v jeho funkci žádné if: else vynechte, nebo napište if, ke kterému patří." CLASS compile_hints_cs)
check_verdict_cs(else_condition      rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 8: else podmínku nemá: pro podmínku napište else if (...)." CLASS compile_hints_cs)
check_verdict_cs(condition_closed    rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: podmínka if končí závorkou ) před ||: celou podmínku dejte do jedné dvojice ( ), jako v if ((a < b) || (b < c))." CLASS compile_hints_cs)
check_verdict_cs(lone_word           rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: S tu stojí samo a samotný název nic nedělá, takže středník nepomůže: dopište příkaz, nebo S vynechte." CLASS compile_hints_cs)
check_verdict_cs(declaration_cut     rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 5: středník před b ukončuje deklaraci, takže b deklarovaná není: chcete-li deklarovat obě, oddělte je čárkou, jako v int a = 0, b = 0" CLASS compile_hints_cs)
check_verdict_cs(declaration_differs rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 3: tato deklarace area uvádí jiné parametry než její definice na řádku 11, takže je C++ bere jako dvě různé funkce: sjednoťte je." CLASS compile_hints_cs)
check_verdict_cs(declared_later      rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 5: v C je to dovolené, v C++ ne: area se tu volá dřív, než je deklarovaná (to je až na řádku 9). Přesuňte funkci nad její první volání, nebo ji předem deklarujte jejím prvním řádkem zakončeným středníkem." CLASS compile_hints_cs)
check_verdict_cs(void_pointer        rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: v C je to dovolené, v C++ ne: void *, které vrací malloc, se samo na int* nezmění. Napište typ: (int*) malloc(...)." CLASS compile_hints_cs)
check_verdict_cs(power_operator      rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: ^ v C ani v C++ neumocňuje: napište r * r, nebo pow(r, 2) s #include <cmath>." CLASS compile_hints_cs)
check_verdict_cs(comma_before_ampersand rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: mezi textem v uvozovkách a & chybí čárka, jako ve scanf(\"%d\", &a)." CLASS compile_hints_cs)
check_verdict_cs(condition_parens    rect_area        "nepřeložil se"                    "nápověda: rect_area.cpp, řádek 6: podmínka if patří do závorek: napište if (a > b)." CLASS compile_hints_cs)
