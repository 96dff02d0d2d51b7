// The catalogue: everything the check tells a learner or an instructor, in
// English and Czech side by side; only the exercise's own hints and the
// names of its lines are the table's.
//
// One Czech term a concept, here, in docs/learners.cs.md and in the zip's
// README (packaging/windows-readme.txt):
//   hand-in             odevzdaná práce      case         případ
//   learner             student              instructor   vyučující
//   passed / failed     prošel / neprošel (a program), selhal (a case)
//   build, compile      překlad, přeložit (sestavit: in an IDE, for a learner)
//   prompt              výzva                hint, advice nápověda, rada
//   standard output     standardní výstup    standard error  standardní chybový výstup
//   exit status         návratový kód        feedback     zpětná vazba
//   summary             přehled              folder       složka
//   sandbox, box        izolované prostředí (a learner's texts); bubblewrap is
//                       "nástroj bubblewrap", named only where an instructor
//                       acts on it
//   under wine          ve wine
// v, s, z and k before a filled-in word or number are {v}, {s}, {z}, {k}
// (language.hpp); counts and sizes are written as number() has them.
#include "base/messages.hpp"

// Each text is a constant: one without both languages, or whose
// placeholders differ between them, fails the build here.

namespace check::texts {

// --- progress and the end ---------------------------------------------------

extern constexpr Counted checking{"Checking {n} hand-in for {1} in {2}",
                                  "Checking {n} hand-ins for {1} in {2}",
                                  "Kontroluji {n} odevzdanou práci pro cíl {1} ve složce {2}",
                                  "Kontroluji {n} odevzdané práce pro cíl {1} ve složce {2}",
                                  "Kontroluji {n} odevzdaných prací pro cíl {1} ve složce {2}"};
// No count here, so the sentence can be shown before it is known how many programs there are.
extern constexpr Words building{"Building the programs handed in", "Překládám odevzdané programy"};
// The count changes more than the noun in Czech: 1 gives "Přeložen 1 program", 3 "Přeloženy 3
// programy", 5 "Přeloženo 5 programů". So a Counted holds whole sentences: two in English, then
// Czech for one, for two to four, and for the rest.
extern constexpr Counted built{"Built {n} program in {1} s", "Built {n} programs in {1} s",
                               "Přeložen {n} program za {1} s", "Přeloženy {n} programy za {1} s",
                               "Přeloženo {n} programů za {1} s"};
// English changes in two places as well, "program on its cases" and "programs on their cases",
// which a plural of the noun alone would miss.
extern constexpr Counted ran{"Ran {n} program on its cases in {1} s",
                             "Ran {n} programs on their cases in {1} s",
                             "Vyzkoušen {n} program na svých případech za {1} s",
                             "Vyzkoušeny {n} programy na svých případech za {1} s",
                             "Vyzkoušeno {n} programů na svých případech za {1} s"};
// Said of a prefix made in this check; one taken over from an earlier check is told by wine_kept.
// The unit s stands in the text, so {1} is the bare number.
extern constexpr Words wine_prepared{"Prepared wine's prefix in {1} s",
                                     "Prefix pro wine připraven za {1} s"};
// {z} stands in the Czech alone: it is no value but the preposition z, which becomes ze before
// some numbers, as in "ze 3" but "z 5".
extern constexpr Words learner_of{"learner {1} of {2}: {3}", "student {1} {z} {2}: {3}"};
// Tells that something failed, without counts: the summary and the feedback hold the details.
extern constexpr Words not_all_passed{"Not every program handed in passed.",
                                      "Ne všechny odevzdané programy prošly."};

// --- the summary --------------------------------------------------------------

extern constexpr Words learner_heading{"learner", "student"};
// The Czech cells agree with the masculine "program", as neodevzdán and prošel do. A new cell
// needs the same gender to read on from the program's name.
extern constexpr Words cell_not_handed_in{"not handed in", "neodevzdán"};
extern constexpr Words cell_did_not_build{"did not build", "nepřeložil se"};
// Nothing was compiled: there was nothing to build with.
extern constexpr Words cell_no_compiler{"not built: no compiler", "nepřeloženo: chybí překladač"};
// {1} is a target by its option's name, such as windows-x86; it is not translated, so that it can
// be typed as shown.
extern constexpr Words cell_not_a_program{"not a program for {1}", "není program pro cíl {1}"};
extern constexpr Words cell_passed{"passed", "prošel"};
// Still a pass: the words after the comma only point to the advice given in the feedback.
extern constexpr Words cell_passed_advice{"passed, advice", "prošel, s radou"};
// From here to cell_crashed the cells leave out the limit's value to stay short. A limit added to
// the check needs a cell here and a sentence with the value further down.
extern constexpr Words cell_timed_out{"timed out", "vypršel čas"};
extern constexpr Words cell_flooded{"printed too much", "vypsal příliš mnoho"};
extern constexpr Words cell_memory{"used too much memory", "použil příliš mnoho paměti"};
extern constexpr Words cell_processes{"started too many processes", "spustil příliš mnoho procesů"};
extern constexpr Words cell_files{"opened too many files", "otevřel příliš mnoho souborů"};
// The folder's size and the number of files in it are separate limits: a run may break the one
// with a single large file and the other with many empty ones. Hence the two cells.
extern constexpr Words cell_scratch{"wrote too much to its folder",
                                    "zapsal do své složky příliš mnoho"};
extern constexpr Words cell_scratch_files{"made too many files", "vytvořil příliš mnoho souborů"};
extern constexpr Words cell_crashed{"crashed", "spadl"};
// {2}: all the cases, counted by of_cases: "failed 13 of 36 cases: ...".
extern constexpr Words cell_failed{"failed {1} of {2}: {3}", "neprošel {1} {z} {2}: {3}"};
// The cases a count is of, after "of" and "z": "36 cases", "36 případů".
extern constexpr Counted of_cases{"{n} case", "{n} cases", "{n} případu", "{n} případů",
                                  "{n} případů"};
// About a file of the hand-in that was not taken, for one of the reasons in the refused texts, and
// not about how a program ran.
extern constexpr Words cell_refused{"file refused", "soubor odmítnut"};
// The folders of a class that are no hand-ins, after the table.
extern constexpr Words skipped_hidden{"skipped {1}: a hidden folder",
                                      "vynechána složka {1}: je skrytá"};
// The Czech verb agrees with "odkaz", a link, where the text above agrees with "složka": the two
// differ in the ending of vynechán and vynechána.
extern constexpr Words skipped_link{"skipped {1}: a link to a folder",
                                    "vynechán {1}: je to odkaz na složku"};

// A case's verdict, in the JUnit XML.
extern constexpr Words verdict_passed{"passed", "prošel"};
extern constexpr Words verdict_failed{"failed", "selhal"};
// Apart from "failed", since a flood is cut off and what was kept of the output is not the whole
// of it.
extern constexpr Words verdict_flooded{"flooded", "vypsal příliš mnoho"};
// The bare verdict; not_run_why gives the reason that goes with it.
extern constexpr Words verdict_not_run{"not run", "nespuštěn"};

// --- what a run did -------------------------------------------------------------

extern constexpr Words standard_output{"standard output", "standardní výstup"};
extern constexpr Words standard_error{"standard error", "standardní chybový výstup"};
// "ho" stands for the program, masculine as in the other sentences on a run, which never repeat
// the program's name. {1} has no full stop of its own, as the sentence adds one.
extern constexpr Words could_not_start{"It could not be started: {1}.",
                                       "Nepodařilo se ho spustit: {1}."};
// A Windows program its loader could not start. {1}: the DLL.
extern constexpr Words library_missing{
    "It could not be started: the library {1} is missing: in Code::Blocks turn on Static linking "
    "(-static) under Settings > Compiler, or build it with -static elsewhere, so that it needs no "
    "library of the compiler's.",
    "Nepodařilo se ho spustit: chybí knihovna {1}: v Code::Blocks zapněte Static linking "
    "(-static), nebo ho jinde přeložte s volbou -static, aby knihovny překladače nepotřeboval "
    "(Code::Blocks ji má v Settings > Compiler)."};
// The same advice as library_missing, for a loader that does not say which DLL it lacked. The two
// should be changed together, or learners get different instructions for one mistake.
extern constexpr Words library_missing_unnamed{
    "It could not be started: a library (DLL) it needs is missing: in Code::Blocks turn on Static "
    "linking (-static) under Settings > Compiler, or build it with -static elsewhere, so that it "
    "needs no library of the compiler's.",
    "Nepodařilo se ho spustit: chybí knihovna (DLL), kterou potřebuje: v Code::Blocks zapněte "
    "Static linking (-static), nebo ho jinde přeložte s volbou -static, aby knihovny překladače "
    "nepotřeboval (Code::Blocks ji má v Settings > Compiler)."};
// String literals that stand side by side are joined with nothing between them, so each piece but
// the last ends in its own space. A piece without it would run two words together on the screen.
extern constexpr Words other_processor{
    "It could not be started: it, or a library (DLL) it loads, is for another processor, such as "
    "a 64-bit DLL for a 32-bit program: build it for this Windows, with -static (in Code::Blocks: "
    "Static linking), so that it loads no library of a compiler's.",
    "Nepodařilo se ho spustit: on sám, nebo knihovna (DLL), kterou načítá, je pro jiný procesor, "
    "třeba 64bitová DLL pro 32bitový program: přeložte ho pro tato Windows, s volbou -static (v "
    "Code::Blocks: Static linking), aby nenačítal žádnou knihovnu překladače."};
// "Access denied" does not say who denied it. The sentence therefore goes through the causes a
// learner can act on: an antivirus, a file marked as blocked, and a copy still running, which
// keeps its file from being replaced by a new build.
extern constexpr Words start_blocked{
    "It could not be started: Windows did not let it run (access denied). An antivirus may have "
    "blocked it or taken it into quarantine (see its notices), or its file is blocked "
    "(Properties > Unblock), or it is still running in a window of its own: close that, and "
    "build it again.",
    "Nepodařilo se ho spustit: Windows ho nenechaly běžet (přístup odepřen). Mohl ho zablokovat "
    "nebo dát do karantény antivirus (podívejte se do jeho hlášení), nebo je jeho soubor "
    "blokovaný (Vlastnosti > Odblokovat), nebo ještě běží ve vlastním okně: to zavřete a "
    "sestavte ho znovu."};
// The run is over although no limit was passed: with the sandbox gone, the processes inside it are
// gone too.
extern constexpr Words ended_sandbox{
    "It ended the sandbox it ran in, and its own run with it.",
    "Ukončil izolované prostředí, ve kterém běžel, a s ním i svůj běh."};
// English names the size first, Czech the stream, so the values are told apart by their numbers
// and not by their order. With 1 MiB and standard output: "more than 1 MiB to standard output",
// and "na standardní výstup víc než 1 MiB".
extern constexpr Words flooded{"It wrote more than {1} to {2} and was stopped there.",
                               "Zapsal na {2} víc než {1} a byl zastaven."};
// For a run whose input is held open with nothing in it. A program that reads then waits for ever,
// where an input at its end would have let it go on; so the sentence speaks of waiting and not of
// slowness.
extern constexpr Words waited_with_input_open{
    "It was still running after {1} with its input open and empty: this program must not wait "
    "for input.",
    "Po {1} stále běžel, i když jeho vstup zůstal otevřený a prázdný: tento program nesmí čekat "
    "na vstup."};
// The time on the clock; {1} carries its unit, as no "s" follows it here. A program that sleeps or
// waits for input ends this way with hardly any processor time used.
extern constexpr Words did_not_end{"It did not end within {1} and was stopped.",
                                   "Neskončil do {1} a byl zastaven."};
// Processor time, counted apart from the clock: two threads that are both busy for 3 s have used 6
// s of it, so this limit can be reached first.
extern constexpr Words used_cpu{"It used {1} of processor time and was stopped.",
                                "Spotřeboval {1} času procesoru a byl zastaven."};
// The signal by its name, where the system reports one.
extern constexpr Words crashed_signal{"It crashed with the signal {1}.", "Spadl se signálem {1}."};
// {1} is a phrase in words, such as the signal texts below: "It crashed: a bad memory access."
extern constexpr Words crashed_wine{"It crashed: {1}.", "Spadl: {1}."};
// For a crash told by its exception instead of a signal.
extern constexpr Words crashed_exception{"It crashed with the exception {1}.",
                                         "Spadl s výjimkou {1}."};
// The phrase must fit after a colon and before a full stop, so it has neither a capital nor a
// stop. The Czech is in the nominative for the same reason.
extern constexpr Words signal_ill{"an illegal instruction", "neplatná instrukce"};
// A whole clause, as the cause is a call and not a fault of the hardware: a failed assert and an
// uncaught C++ exception also end in abort().
extern constexpr Words signal_abrt{"abort() was called", "bylo zavoláno abort()"};
// The signal's name speaks of floating point, but it is the division of whole numbers by zero that
// raises it on common processors; a division of doubles by zero gives infinity and goes on. So the
// text says "arithmetic".
extern constexpr Words signal_fpe{"an arithmetic error such as a division by zero",
                                  "aritmetická chyba, třeba dělení nulou"};
extern constexpr Words signal_segv{"a bad memory access", "chybný přístup do paměti"};
extern constexpr Words memcheck_error{"memcheck found an error.", "memcheck našel chybu."};
// No placeholder is needed for what was received: where a non-zero number is expected, 0 is the
// one status that is wrong.
extern constexpr Words status_nonzero_expected{"exit status: expected a non-zero number, got 0",
                                               "návratový kód: očekáván nenulový, přišel 0"};
// The other way round many statuses are wrong, so {1} shows which one came.
extern constexpr Words status_zero_expected{"exit status: expected 0, got {1}",
                                            "návratový kód: očekáván 0, přišel {1}"};
// {1} is a size with its unit. A limit in bytes changes no word of the sentence, so this is Words,
// where the limits on processes and files are Counted.
extern constexpr Words used_memory{"It used more than {1} of memory and was stopped.",
                                   "Použil víc než {1} paměti a byl zastaven."};
// The form follows the limit and not what was started: a limit of 1 reads "víc než 1 proces", 3
// "víc než 3 procesy", 64 "víc než 64 procesů".
extern constexpr Counted started_processes{"It started more than {n} process and was stopped.",
                                           "It started more than {n} processes and was stopped.",
                                           "Spustil víc než {n} proces a byl zastaven.",
                                           "Spustil víc než {n} procesy a byl zastaven.",
                                           "Spustil víc než {n} procesů a byl zastaven."};
// No "was stopped" here: the system refuses to open one file more, and the program comes to its
// end by itself, unable to go on.
extern constexpr Counted opened_files{
    "It tried to have more than {n} file open at once, and could not go on.",
    "It tried to have more than {n} files open at once, and could not go on.",
    "Chtěl mít najednou otevřeno víc než {n} soubor a nemohl pokračovat.",
    "Chtěl mít najednou otevřeno víc než {n} soubory a nemohl pokračovat.",
    "Chtěl mít najednou otevřeno víc než {n} souborů a nemohl pokračovat."};
// Names the program's own folder; what it writes to /dev/shm is counted apart and told by the next
// text, since a learner would look for it in another place.
extern constexpr Words wrote_to_folder{
    "It wrote more than {1} to its folder, which may hold no more.",
    "Zapsal do své složky víc než {1}, víc se do ní nevejde."};
// /dev/shm is memory shown as a folder, so files left there take memory and not disk. The path
// stays the same in both languages.
extern constexpr Words wrote_to_shm{"It wrote more than {1} to /dev/shm, which may hold no more.",
                                    "Zapsal do /dev/shm víc než {1}, víc se tam nevejde."};
// Counts names and not bytes, so empty files reach it too.
extern constexpr Counted made_files{
    "It made more than {n} file in its folder.", "It made more than {n} files in its folder.",
    "Vytvořil ve své složce víc než {n} soubor.", "Vytvořil ve své složce víc než {n} soubory.",
    "Vytvořil ve své složce víc než {n} souborů."};
// {1} is the text that was awaited, in quotes. With the input open and empty, the prompt can only
// come if it is written out before the program starts to wait.
extern constexpr Words prompt_not_written{
    "The program did not write \"{1}\" while its input stayed open and empty.",
    "Program nevypsal \"{1}\", dokud jeho vstup zůstával otevřený a prázdný."};
// Ends in a colon because what the program wrote follows. {1} is the text it was compared with.
extern constexpr Words stderr_differs{"standard error does not match \"{1}\":",
                                      "standardní chybový výstup neodpovídá \"{1}\":"};
// The plain case of the same stream: nothing was allowed there, so there is no text to quote, only
// what came.
extern constexpr Words stderr_not_empty{"standard error: expected nothing, got:",
                                        "standardní chybový výstup: měl být prázdný, přišlo:"};
// The difference itself follows, line by line, in the words of the section below.
extern constexpr Words stdout_differs{"standard output differs:", "standardní výstup se liší:"};
// The space at the end belongs to the label; trimming it would join the label to the first word of
// the hint.
extern constexpr Words hint_label{"hint: ", "nápověda: "};
extern constexpr Words advice_label{"advice: ", "rada: "};
extern constexpr Words memcheck_report{"memcheck's report:", "zpráva memchecku:"};
// "(žádný)" agrees with "vstup", input, and would be wrong Czech after a feminine or neuter noun;
// for other empty things there is "(nic)", below.
extern constexpr Words no_input{"(none)", "(žádný)"};
// A case with no input in a list of cases, each with its input in brackets.
extern constexpr Words listed_no_input{"no input", "bez vstupu"};
// Shown in place of an empty text, so that a label is not followed by a blank.
extern constexpr Words nothing{"(nothing)", "(nic)"};
// {n} is the whole length, shown part included. Of 1000 bytes with 200 shown this says 1000, where
// bytes_more would say 800.
extern constexpr Counted bytes_in_all{"... ({n} byte in all)", "... ({n} bytes in all)",
                                      "... (celkem {n} bajt)", "... (celkem {n} bajty)",
                                      "... (celkem {n} bajtů)"};
// A size on its own, to be set into other texts, such as {3} of not_judged_case. The Czech forms
// are those of "bajt" after 1, after 2 to 4, and after the rest.
extern constexpr Counted bytes{"{n} byte", "{n} bytes", "{n} bajt", "{n} bajty", "{n} bajtů"};
// What is not kept of what a program wrote: after a line cut short, and
// after the last line kept.
extern constexpr Counted bytes_more{"... ({n} byte more)", "... ({n} bytes more)",
                                    "... (a ještě {n} bajt)", "... (a ještě {n} bajty)",
                                    "... (a ještě {n} bajtů)"};

// --- a difference, line by line -------------------------------------------------

extern constexpr Words expected_label{"expected", "očekáváno"};
// Pairs with the label above: the two stand over the same line as it should be and as it came.
extern constexpr Words received_label{"received", "přišlo"};
// For the side that ends first: with 3 lines expected and 2 received, the third is set against
// this. The brackets tell it from a line the program really wrote.
extern constexpr Words no_line{"(no line)", "(žádný řádek)"};
// Marks a stretch of the expected line where whatever the program writes is accepted; the angle
// brackets show that it is no text to copy.
extern constexpr Words any_text{"<anything>", "<cokoli>"};
// Two texts are accepted in this place, and both are shown, so that a learner does not take the
// first for the only one.
extern constexpr Words choice_of{"<{1} or {2}>", "<{1} nebo {2}>"};
extern constexpr Words line_column{"line {1}{2}, column {3}:", "řádek {1}{2}, sloupec {3}:"};
// Where a hint points: "Line 3, the area line".
extern constexpr Words where_line{"Line {1}{2}", "Řádek {1}{2}"};
// {1}: the output's line; {2}: the call; {3}: its line; {4}: the learner's file.
extern constexpr Words written_by{"output line {1} is written by the {2} on line {3} of {4}",
                                  "řádek {1} výstupu vypisuje {2} na řádku {3} souboru {4}"};

// --- the feedback -----------------------------------------------------------------

extern constexpr Words first_errors{"{1}: did not build. The compiler's first errors:",
                                    "{1}: nepřeložil se. První chyby překladače:"};
// The two spaces set the case under its program's line. Czech has its own quotation marks, „ and
// “, which need no backslash, unlike the English ones.
extern constexpr Words case_input{"  case \"{1}\", input: {2}", "  případ „{1}“, vstup: {2}"};
// Four spaces, one step deeper than the case it belongs to. {1} is a command to copy, so no
// punctuation follows it.
extern constexpr Words see_it_yourself{"    to see it yourself: {1}", "    vyzkoušejte sami: {1}"};
// {v} becomes v or ve, "v 1 případě" but "ve 2 případech". The noun is in the locative, which has
// one plural for 2 and for 5, and so the last two forms are alike.
extern constexpr Counted same_difference{
    "  the same difference in {n} more case:", "  the same difference in {n} more cases:",
    "  stejný rozdíl ještě {v} {n} případě:", "  stejný rozdíl ještě {v} {n} případech:",
    "  stejný rozdíl ještě {v} {n} případech:"};
// Gives the case's name and no input or command, unlike case_input: a learner is not to see what
// the instructor's case feeds in.
extern constexpr Words instructor_case{"  failed the instructor's case {1}: {2}",
                                       "  neprošel případem vyučujícího „{1}“: {2}"};
extern constexpr Words line_differs{"{1} differs", "{1} se liší"};
// In small letters and without a full stop, as it is set into another sentence; where_line has the
// capital for the start of one.
extern constexpr Words line_number{"line {1}", "řádek {1}"};
// A list of names alone, for cases whose differences are not shown one by one.
extern constexpr Words also_failed{"  also failed: {1}", "  selhaly také případy: {1}"};
// {1} comes before the comma and {2} is the advice; it reads on one line and has no indent, unlike
// the lines about failed cases.
extern constexpr Words advice_for{"{1}, advice: {2}", "{1}, rada: {2}"};
// Of the cases alike, and of the rest that failed, only the first few are
// named; how many more there were.
extern constexpr Counted more_cases{"and {n} more", "and {n} more", "a další {n}", "a další {n}",
                                    "a dalších {n}"};
// The second line of a command, for a POSIX shell where the first is
// cmd's.
extern constexpr Words see_it_in_sh{"    or in a POSIX shell (Git Bash, WSL): {1}",
                                    "    nebo v shellu POSIX (Git Bash, WSL): {1}"};
// Where no command can make a case's input.
extern constexpr Words input_holds{"    no command can type this input: it is {1}",
                                   "    tento vstup nelze napsat příkazem: je to {1}"};
// {1}: the count as number() writes it, "65,536" and "65 536".
extern constexpr Counted random_input{"{1} random byte", "{1} random bytes", "{1} náhodný bajt",
                                      "{1} náhodné bajty", "{1} náhodných bajtů"};

// --- where a program is looked for ---------------------------------------------------

// {1}: the program; {2}: what was there; {3}: the layouts looked for.
extern constexpr Words not_found_held{"{1}: not handed in: {2}; expected {3}",
                                      "{1}: neodevzdán: {2}; očekáváno {3}"};
// {1}: the folder, ended by the host's separator, "rect_area/"; {2}: its names.
extern constexpr Words folder_held{"{1} held {2}", "složka {1} obsahovala {2}"};
// A separate sentence, as "held" with an empty list after it would read as if something had been
// cut off.
extern constexpr Words folder_held_nothing{"{1} was empty", "složka {1} byla prázdná"};
// For the hand-in as a whole. "only" is there because the names that follow are what was found in
// place of the program.
extern constexpr Words handin_held{"the hand-in held only {1}",
                                   "odevzdaná práce obsahovala jen {1}"};
// The same distinction as for a folder: with nothing inside there is no list to show.
extern constexpr Words handin_held_nothing{"the hand-in was empty", "odevzdaná práce byla prázdná"};
// Ends a list that was cut short: with 8 names and 5 shown, "3 more". English needs no plural
// here, so its two forms are alike; Czech changes from 5 on, "další" to "dalších".
extern constexpr Counted held_more{"{n} more", "{n} more", "{n} další", "{n} další", "{n} dalších"};
// Stands between the last two names of a list and brings the spaces on both sides: "Source.cpp",
// this, "main.cpp" make "Source.cpp and main.cpp".
extern constexpr Words and_last{" and ", " a "};
// {1}: the program; {2}: its folder, ended by the host's separator.
extern constexpr Words layouts_expected{
    "{1}.cpp, {2}main.cpp, or one .cpp file in {2}",
    "{1}.cpp, {2}main.cpp nebo jeden soubor .cpp ve složce {2}"};
// {1}: the folder, ended by the host's separator; {2}: the sources,
// "Source.cpp and main.cpp".
extern constexpr Words two_mains{
    "{1} holds two programs: {2} each define main: keep one",
    "složka {1} obsahuje dva programy: funkci main definují oba, {2}: ponechte jen jeden"};
// English "each" would serve for two as well; Czech says "oba" for two and "všechny" for more,
// which is why there are two texts.
extern constexpr Words several_mains{
    "{1} holds several programs: {2} each define main: keep one",
    "složka {1} obsahuje několik programů: funkci main definují všechny, {2}: ponechte jen "
    "jeden"};
// {1}: the learners, by their folders' names.
extern constexpr Counted no_program_found{
    "No program was found in {n} hand-in: {1}.", "No program was found in {n} hand-ins: {1}.",
    "{V} {n} odevzdané práci nebyl nalezen žádný program: {1}.",
    "{V} {n} odevzdaných pracích nebyl nalezen žádný program: {1}.",
    "{V} {n} odevzdaných pracích nebyl nalezen žádný program: {1}."};

// --- the JUnit XML ------------------------------------------------------------------

extern constexpr Words suites_name{"learner check", "kontrola studentských programů"};
// Like the labels for hints, it ends in a space, and the input follows at once.
extern constexpr Words input_label{"input: ", "vstup: "};
// The case itself did nothing wrong: an earlier end of the program kept it from being tried. The
// Czech participle agrees with "případ".
extern constexpr Words not_run_why{"not run: the program could not go on",
                                   "nespuštěn: program nemohl pokračovat"};

// --- the Markdown report -------------------------------------------------------------

extern constexpr Words markdown_title{"Learner check", "Kontrola studentských programů"};
// A heading of the report, so it has neither a colon nor a full stop.
extern constexpr Words markdown_feedback{"Feedback", "Zpětná vazba"};
// --- Gradescope, PrairieLearn and VPL ---------------------------------------------

extern constexpr Words platform_summary{"{1} of {2} programs passed; {3} of {4} points",
                                        "Programy, které prošly: {1} {z} {2}; body: {3} {z} {4}"};
// The name of the one test that stands for the instructor's cases together, so a learner sees no
// separate test for each.
extern constexpr Words instructor_test{"instructor's cases", "případy vyučujícího"};
// Needs no numbers, as nothing is left over; where a case failed, the next text gives how many.
extern constexpr Words instructor_all_passed{"Every case of the instructor's passed.",
                                             "Všechny případy vyučujícího prošly."};
// {2}: the instructor's cases, counted by of_cases.
extern constexpr Words instructor_failed{"failed {1} of {2}", "neprošel {1} {z} {2}"};
// {1} is the program and {2} the reason. Without this line, cases that did not run could be taken
// for cases that passed.
extern constexpr Words instructor_not_run{"  {1}: its instructor's cases did not run: {2}",
                                          "  {1}: případy vyučujícího se nespustily: {2}"};
// Tells the learner two things at once, that there is no grade and that the attempt is not
// counted, so that a build error does not look like a grade of zero.
extern constexpr Words not_gradable{
    "A program did not build: this hand-in was not graded, and costs no attempt.",
    "Některý program se nepřeložil: tato práce nebyla hodnocena a nepočítá se jako pokus."};
// A heading for the list of refused files; the reasons below it are the refused texts.
extern constexpr Words files_not_taken{"files not taken", "nepřevzaté soubory"};
// The formats for these platforms describe a single hand-in, so a folder read as a class cannot be
// turned into one. {n} shows how the folder was understood, which helps where a level too high was
// given.
extern constexpr Counted handins_found{
    "the folder holds {n} hand-in; Gradescope, PrairieLearn and VPL take one",
    "the folder holds {n} hand-ins; Gradescope, PrairieLearn and VPL take one",
    "složka obsahuje {n} odevzdanou práci; Gradescope, PrairieLearn a VPL přijímají jen jednu",
    "složka obsahuje {n} odevzdané práce; Gradescope, PrairieLearn a VPL přijímají jen jednu",
    "složka obsahuje {n} odevzdaných prací; Gradescope, PrairieLearn a VPL přijímají jen jednu"};

// --- how the programs ran -------------------------------------------------------------

extern constexpr Words as_box_user{"as an unprivileged user of their own",
                                   "pod vlastním neprivilegovaným uživatelem"};
// The other choice for the same place in the sentence: here the programs have the rights of
// whoever started the check, and what that user may read is closed to them only by the sandbox.
extern constexpr Words as_check_user{"as the user who runs the check",
                                     "pod uživatelem, který spustil kontrolu"};
// This and the next reasons go after a colon, "The programs ran without bubblewrap: bubblewrap
// needs Linux.", and so have no full stop of their own.
extern constexpr Words bwrap_needs_linux{"bubblewrap needs Linux",
                                         "nástroj bubblewrap potřebuje Linux"};
// The command's name, bwrap, is given in brackets, since it differs from the name of the tool and
// is what one looks for on the PATH.
extern constexpr Words bwrap_missing{"bubblewrap (bwrap) is not installed",
                                     "nástroj bubblewrap (bwrap) není nainstalován"};
// Installed, yet it failed when tried; {1} holds what is known of the cause. Apart from
// bwrap_missing, because installing it again would not help.
extern constexpr Words bwrap_fails{"bubblewrap does not work here ({1})",
                                   "nástroj bubblewrap tu nefunguje ({1})"};
// A longer list than the one for native programs: wine also needs its prefix and fontconfig's
// files, and a /tmp to write to. {1} is one of the two clauses on the user, and it fits into the
// middle of the sentence between commas.
extern constexpr Words confined_wine{
    "The programs ran confined by bubblewrap: they saw only the system's libraries, "
    "fontconfig's files and the wine prefix, all read-only, their own program, a scratch folder "
    "and an empty /tmp, {1}, with no network and a process namespace of their own.",
    "Programy běžely izolované nástrojem bubblewrap: viděly jen knihovny systému, soubory "
    "fontconfigu a "
    "prefix wine, vše jen pro čtení, svůj program, pracovní složku a prázdný /tmp, běžely {1}, "
    "bez sítě a s vlastním jmenným prostorem procesů."};
// What was visible is stated as a closed list, "only", so a folder newly shown to the programs has
// to be added here in both languages, or the sentence stops being true.
extern constexpr Words confined{
    "The programs ran confined by bubblewrap: they saw only the system's libraries, their own "
    "program and a scratch folder, {1}, with no network and a process namespace of their own.",
    "Programy běžely izolované nástrojem bubblewrap: viděly jen knihovny systému, svůj program a "
    "pracovní složku, běžely {1}, bez sítě a s vlastním jmenným prostorem procesů."};
// A user of its own makes a full clean-up possible: all processes with that user's id can be
// ended, even those that left the run's process group. That is why this text promises the end of
// every process, and the one for a shared user does not.
extern constexpr Words unconfined_box_users{
    "The programs ran without bubblewrap: {1}. They saw the whole file system and the network, "
    "as unprivileged users of their own, from a folder of the check's own that only they may "
    "reach; their limits held, and every process of such a user ended with its run.",
    "Programy běžely bez nástroje bubblewrap: {1}. Viděly celý souborový systém a síť, běžely pod "
    "vlastními neprivilegovanými uživateli ze složky kontroly, kam smějí jen ony; jejich limity "
    "platily a každý proces takového uživatele skončil se svým během."};
// A process can leave its group by starting a session of its own, and a signal to the group does
// not reach it any more. Ending all processes of the user is no way out either, as the check runs
// as the same user; so the text says what could go on running.
extern constexpr Words unconfined{
    "The programs ran unconfined, as --unconfined allowed: {1}. They saw the whole file system "
    "and the network, as the user who runs the check; their limits held, and each run's process "
    "group ended with it, but what left that group could outlive it.",
    "Programy běžely bez izolace, jak dovolilo --unconfined: {1}. Viděly celý souborový systém a "
    "síť, běžely pod uživatelem, který spustil kontrolu; jejich limity platily a skupina procesů "
    "každého běhu skončila s ním, ale co z ní uteklo, mohlo běžet dál."};
// A new network namespace begins with the loopback device alone, and that one is down, so not even
// a connection to the machine itself works. The files are as visible as without namespaces, which
// is why only the part on the network differs.
extern constexpr Words unconfined_box_users_namespaces{
    "The programs ran without bubblewrap: {1}. They saw the whole file system but no network: "
    "each run and compile had namespaces of its own, with a network of its own whose one device, "
    "the loopback, was down. They ran as unprivileged users of their own, from a folder of the "
    "check's own that only they may reach; their limits held, and every process of such a user "
    "ended with its run.",
    "Programy běžely bez nástroje bubblewrap: {1}. Viděly celý souborový systém, ale žádnou síť: "
    "každý "
    "běh i překlad měl vlastní jmenné prostory s vlastní sítí, jejímž jediným zařízením byla "
    "vypnutá smyčka (loopback). Běžely pod vlastními neprivilegovanými uživateli ze složky "
    "kontroly, kam smějí jen ony; jejich limity platily a každý proces takového uživatele skončil "
    "se svým během."};
// With a process namespace of its own, the end of its first process ends all others in it,
// whatever group they are in. So this text can promise that nothing outlives a run, though the
// programs share the user of the check.
extern constexpr Words unconfined_namespaces{
    "The programs ran unconfined, as --unconfined allowed: {1}. They saw the whole file system "
    "but no network, as the user who runs the check: each run and compile had namespaces of its "
    "own, with a network of its own whose one device, the loopback, was down; their limits held, "
    "and each run ended with all it had started.",
    "Programy běžely bez izolace, jak dovolilo --unconfined: {1}. Viděly celý souborový systém, "
    "ale žádnou síť, běžely pod uživatelem, který spustil kontrolu: každý běh i překlad měl "
    "vlastní jmenné prostory s vlastní sítí, jejímž jediným zařízením byla vypnutá smyčka "
    "(loopback); jejich limity platily a každý běh skončil se vším, co spustil."};
// A Job Object holds the processes a run starts, so the limits and the end apply to the whole tree
// and not to the first process alone. It hides no files and no network, as the sentence says.
extern constexpr Words unconfined_windows{
    "The programs ran without a sandbox: {1}. They saw the whole file system and the network, "
    "as the user who runs the check; a Job Object held their limits and ended every process of "
    "a run with it.",
    "Programy běžely bez izolace: {1}. Viděly celý souborový systém a síť, běžely pod "
    "uživatelem, který spustil kontrolu; Job Object hlídal jejich limity a s koncem běhu ukončil "
    "všechny jeho procesy."};
// In place of the sentences on the box where it held as it should: nothing
// in them for a learner to act on.
extern constexpr Words confined_short{
    "The programs ran confined (--verbose says how).",
    "Programy běžely izolované (podrobnosti vypíše volba --verbose)."};
// For a check where the programs were not confined but their limits held: "within their limits"
// claims less than "confined" and must not be exchanged for it.
extern constexpr Words limits_held_short{
    "The programs ran within their limits (--verbose says how).",
    "Programy běžely v mezích svých limitů (podrobnosti vypíše volba --verbose)."};
// Another reason for the place after the colon. It names the system and not an installation, as
// there is nothing to install there.
extern constexpr Words bwrap_windows{"Windows has no bubblewrap",
                                     "ve Windows nástroj bubblewrap není"};
// The system-call filter, after the sentence on the box.
extern constexpr Words own_session_keyring{
    "Each compile and run started in an empty session keyring of its own.",
    "Každý překlad a běh začal s vlastní prázdnou klíčenkou relace."};
// Under the filter, a sandbox's runs share the keyring its init joined.
extern constexpr Words sandbox_session_keyring{
    "The compiles and runs of each sandbox started in an empty session keyring of their own.",
    "Překlady a běhy každého izolovaného prostředí začaly s vlastní prázdnou klíčenkou relace."};
// "them" is the compiles and runs of the sentence before, so this one cannot stand first. The list
// follows what the filter refuses: a call added to the filter or taken from it needs a change
// here, in both languages.
extern constexpr Words filter_on{
    "A system-call filter refused them the kernel's keyrings, tracing and reading other "
    "processes, mounts, new namespaces, kernel modules, kexec, reboot, swap, process accounting, "
    "bpf, perf_event_open, userfaultfd, io_uring and changes of personality.",
    "Filtr systémových volání jim odepřel klíčenky jádra, sledování a čtení jiných procesů, "
    "připojování souborových systémů, nové jmenné prostory, moduly jádra, kexec, restart, swap, "
    "účtování procesů, bpf, perf_event_open, userfaultfd, io_uring a změny personality."};
// {1} is one of the three reasons that follow; they begin with a small letter and have no full
// stop, since the sentence puts the colon before them and the stop after them.
extern constexpr Words filter_off{"They ran without a system-call filter: {1}.",
                                  "Běžely bez filtru systémových volání: {1}."};
// Settled when the check itself was built, so the remedy is a package and a new build, and not a
// setting.
extern constexpr Words filter_not_built{
    "the check was built without libseccomp (on Debian and Ubuntu: libseccomp-dev)",
    "kontrola byla přeložena bez libseccomp (v Debianu a Ubuntu: libseccomp-dev)"};
// The filter was built in, but the system did not accept it when it was to be put on; {1} says
// what came back.
extern constexpr Words filter_refused{"it could not be put on ({1})",
                                      "nepodařilo se ho nasadit ({1})"};
// "it" is the filter, which works with Linux system calls and has no counterpart elsewhere.
extern constexpr Words filter_needs_linux{"it needs Linux", "potřebuje Linux"};
// Shown when three things meet: no bubblewrap, for the reason in {1}, no root, and no
// --unconfined. The three remedies are in that order, from the one that protects best to the one
// that gives the programs all the user's own rights.
extern constexpr Words refuse_unconfined{
    "The programs cannot be confined here: {1}, and the check does not run as root. Install "
    "bubblewrap (on Debian and Ubuntu: sudo apt-get install bubblewrap), or run the check as "
    "root, or give --unconfined to run the programs as your own user, seeing all you may see.",
    "Programy tu nelze izolovat: {1} a kontrola neběží jako root. Nainstalujte nástroj bubblewrap "
    "(v "
    "Debianu a Ubuntu: sudo apt-get install bubblewrap), spusťte kontrolu jako root, nebo "
    "přidejte --unconfined a programy poběží pod vaším uživatelem a uvidí vše, co vy."};
// The locks keep two checks from giving the same user to their programs; without the folder there
// is nowhere to put them.
extern constexpr Words no_lock_folder{
    "cannot make {1}, where the box's users are locked",
    "nelze vytvořit složku {1}, ve které se zamykají uživatelé pro běhy programů"};
// {1} and {2} are the ends of the range of users set aside for the programs. A user in use by
// another check is passed over, so this comes up only when the whole range is taken.
extern constexpr Words no_free_user{"no free user for the programs among {1} to {2}",
                                    "mezi {1} a {2} není volný uživatel pro programy"};
// The folder the programs are to run in could not be made; the sentence ends without a full stop,
// as the other errors do.
extern constexpr Words no_box_folder{"cannot make a folder for the programs: {1}",
                                     "nelze vytvořit složku pro programy: {1}"};
// A warning about what stayed behind: {1} is the folder and {2} tells more about it. The result of
// the run is not in question.
extern constexpr Words not_removed{
    "Could not remove all that a run left in {1}: {2}.",
    "Nepodařilo se odstranit vše, co běh zanechal ve složce {1}: {2}."};
// Two checks in one work folder would overwrite each other's builds, so the second waits, and
// gives up after {2} seconds. The "s" is in the text, so {2} is a bare number.
extern constexpr Words work_folder_busy{
    "another check is using the work folder {1}, and did not let it go within {2} s: let it end, "
    "or give this check a --work of its own",
    "pracovní složku {1} používá jiná kontrola a neuvolnila ji do {2} s: nechte ji doběhnout, "
    "nebo zadejte této kontrole vlastní --work"};
// Fewer compiles ran at once than asked for, as memory set the limit. If 8 were asked for, each
// may take 1 GiB and 3 GiB are available, it reads "went 3 side by side, not 8".
extern constexpr Words compiles_limited{
    "Compiles went {1} side by side, not {2}: each may take {3} of memory, and {4} was "
    "available.",
    "Souběžně běželo nejvýš {1} překladů, ne {2}: každý smí zabrat {3} paměti a volných bylo "
    "jen {4}."};

// The instructor's cases, where the programs could read their file.
extern constexpr Words cases_readable_box_users{
    "--cases {1}: the programs run here without bubblewrap, as users of their own, and one of "
    "them could read this file; let root alone read it (owned by root, mode 0600, or in a "
    "folder closed to others), or pipe it in: cat FILE | learner_check --cases /dev/stdin ...",
    "--cases {1}: programy tu běží bez nástroje bubblewrap pod vlastními uživateli a některý z "
    "nich by "
    "tento soubor mohl přečíst; nechte ho číst jen rootovi (vlastník root, práva 0600, nebo ve "
    "složce uzavřené ostatním), nebo ho předejte rourou: cat SOUBOR | learner_check --cases "
    "/dev/stdin ..."};
// Here the danger is not the file but the runs: one program given an instructor's case could save
// its input, and a later run could show it to the learner. Separate namespaces with a read-only
// view of the machine leave no such place, and the option accepts the risk.
extern constexpr Words cases_not_apart{
    "--cases {1}: the programs run here unconfined, and nothing keeps their runs apart (no "
    "namespaces of their own, or no view of the machine read-only to them), so a run on an "
    "instructor's case could leave its input where a later run would print it; "
    "--cases-not-kept-apart runs them all the same",
    "--cases {1}: programy tu běží bez izolace a nic neodděluje jejich běhy (nemají vlastní "
    "jmenné prostory nebo pohled na počítač jen pro čtení), takže běh na případu vyučujícího by "
    "mohl nechat jeho vstup tam, kde by ho pozdější běh vypsal; --cases-not-kept-apart je "
    "přesto spustí"};
// With a pipe the cases have no file that a program of the same user could open by its path. File
// rights do not help here, as the check and the programs are one user, so the text proposes the
// pipe alone.
extern constexpr Words cases_readable_own_user{
    "--cases {1}: the programs run here unconfined, as the user who runs the check, and could "
    "read this file as the check does; pipe it in instead: cat FILE | learner_check --cases "
    "/dev/stdin ...",
    "--cases {1}: programy tu běží bez izolace pod uživatelem, který spustil kontrolu, a mohly "
    "by tento soubor přečíst stejně jako ona; předejte ho raději rourou: cat SOUBOR | "
    "learner_check --cases /dev/stdin ..."};
// On Windows neither a pipe nor file rights are proposed; the sentence sends the instructor to
// Linux, where the programs can run as other users or in a sandbox.
extern constexpr Words cases_readable_windows{
    "--cases {1}: on Windows the programs run as the user who runs the check, and could read "
    "this file; check the instructor's cases on Linux, with bubblewrap or as root",
    "--cases {1}: ve Windows programy běží pod uživatelem, který spustil kontrolu, a mohly by "
    "tento soubor přečíst; případy vyučujícího kontrolujte v Linuxu, s nástrojem bubblewrap nebo "
    "jako root"};

// --- files that are no program ---------------------------------------------------------

extern constexpr Words linux_program{"it is a Linux program", "je to program pro Linux"};
// Says what the file is not, where the others say what it is: for a Windows target that is enough
// to refuse it.
extern constexpr Words not_windows_program{"it is not a Windows program",
                                           "není to program pro Windows"};
// The counterpart of linux_program, for a file built on the other system and handed in as it was.
extern constexpr Words windows_program{"it is a Windows program", "je to program pro Windows"};
// A script has a run bit and starts like a program, but there is no compiled program in it to
// check.
extern constexpr Words script{"it is a script", "je to skript"};
extern constexpr Words other_system{"it is a program for another system",
                                    "je to program pro jiný systém"};
// Without a compiler only programs already built can be tried, and the text gives the menu path
// for each IDE. The Czech gives Visual Studio's and Dev-C++'s menus in Czech and those of
// Code::Blocks in English.
extern constexpr Words no_compiler_here{
    "No C++ compiler was found on this computer (g++ on the PATH, the MinGW of Code::Blocks or "
    "Dev-C++, Visual Studio's cl): only the programs built already are checked. To check a "
    "program from its source, build it in your IDE first (Visual Studio: Build > Build Solution; "
    "Code::Blocks: Build > Build; Dev-C++: Execute > Compile), then check again.",
    "Na tomto počítači nebyl nalezen žádný překladač C++ (g++ v PATH, MinGW z Code::Blocks nebo "
    "Dev-C++, cl z Visual Studia): kontrolují se jen programy, které už jsou sestavené. Chcete-li "
    "zkontrolovat program z jeho zdrojového kódu, nejdřív ho sestavte ve svém vývojovém prostředí "
    "(Visual Studio: Sestavení > Sestavit řešení; Code::Blocks: Build > Build; Dev-C++: Spustit > "
    "Kompilovat) a pak spusťte kontrolu znovu."};
extern constexpr Words not_built_no_compiler{
    "no C++ compiler was found here, nor a program built of it (in Debug\\, x64\\Debug\\ "
    "or bin\\Debug\\)",
    "nebyl nalezen překladač C++ ani program z něj už sestavený (v Debug\\, x64\\Debug\\ "
    "nebo bin\\Debug\\)"};
// Sizes depend on the system a program is built for: a long has 4 bytes in a 64-bit Windows
// program and 8 in a 64-bit Linux one. So the expected output follows the program's runtime, and
// this sentence tells the learner which numbers to look for.
extern constexpr Words runtime_sizes{
    "It was built for {1} on {2}, and is expected to print that runtime's type sizes.",
    "Je sestavený pro knihovnu {1} na {2}, a proto má vypsat velikosti typů, které platí pro ni."};
// 32-bit Windows cannot start a 64-bit program at all, while a 64-bit Windows runs both; so this
// comes up in the one direction only.
extern constexpr Words sixty_four_bit{
    "it is a 64-bit program, and this Windows runs only 32-bit ones",
    "je to 64bitový program a tato Windows spouštějí jen 32bitové"};
// The system is right but the processor is not, so another build for the same system is what is
// needed.
extern constexpr Words other_machine{"it is a program for another processor",
                                     "je to program pro jiný procesor"};
// The last resort, for a file of no kind that the texts above name.
extern constexpr Words not_program{"it is not a program", "není to program"};
// The file may be a sound program: archives and downloads often lose the run permission on the
// way, and giving it back is enough.
extern constexpr Words no_run_bit{"it may not be run (it has no run bit)",
                                  "nesmí se spouštět (nemá právo ke spuštění)"};

// --- files of a hand-in not taken ----------------------------------------------------

extern constexpr Words refused_link_outside{
    "{1} is a link to a file outside the hand-in: hand in the file itself",
    "{1} je odkaz na soubor mimo odevzdanou práci: odevzdejte samotný soubor"};
// The link was handed in without the file it leads to, which mostly stayed on the learner's own
// computer. So the advice is the same as for a link that leads outside.
extern constexpr Words refused_broken_link{
    "{1} is a link to a file that is not there: hand in the file itself",
    "{1} je odkaz na soubor, který neexistuje: odevzdejte samotný soubor"};
// A link to a folder could lead out of the hand-in or back into itself, and a walk that followed
// it might not end.
extern constexpr Words refused_link_to_folder{
    "{1} is a link to a folder: hand in the folder itself",
    "{1} je odkaz na složku: odevzdejte samotnou složku"};
// All names of one file are equal, and nothing in the hand-in tells whether another name lies
// outside it, as a path would with a symbolic link. A copy has a single name and settles it.
extern constexpr Words refused_hard_link{
    "{1} is a hard link, one of several names of one file: hand in a copy of the file",
    "{1} je pevný odkaz, jedno z několika jmen jednoho souboru: odevzdejte kopii souboru"};
// Opening a named pipe for reading waits until somebody writes to it, and a device may give data
// without end, so such an entry is refused by its kind, before it is read.
extern constexpr Words refused_not_a_file{
    "{1} is a named pipe, a device or a socket, not a file: it was not taken",
    "{1} je pojmenovaná roura, zařízení nebo soket, ne soubor: nebylo převzato"};
// {2} is the limit with its unit, so a learner knows how small the file has to be. The Czech puts
// "soubor" first to have a noun for the verb to agree with.
extern constexpr Words refused_too_large{"{1} is larger than {2}: it was not taken",
                                         "soubor {1} je větší než {2}: nebyl převzat"};
// The reason for the failure is not told; the file is named and left out, and the rest of the
// hand-in can still be looked at.
extern constexpr Words refused_unreadable{"{1} could not be read: it was not taken",
                                          "{1} nešlo přečíst: nebylo převzato"};
// {n} is the deepest level allowed and {1} the first folder beyond it. With a limit of 1 the Czech
// reads "než 1 úroveň", with 3 "než 3 úrovně", with 8 "než 8 úrovní".
extern constexpr Counted refused_too_deep{
    "the folder {1} lies deeper than {n} level of folders: what it holds was not taken",
    "the folder {1} lies deeper than {n} levels of folders: what it holds was not taken",
    "složka {1} leží hlouběji než {n} úroveň složek: její obsah nebyl převzat",
    "složka {1} leží hlouběji než {n} úrovně složek: její obsah nebyl převzat",
    "složka {1} leží hlouběji než {n} úrovní složek: její obsah nebyl převzat"};
// {1} names one file only, as with so many the list itself would be too long; "others" stands for
// the rest.
extern constexpr Counted refused_too_many{
    "the check takes at most {n} file of a hand-in: {1} and others were not taken",
    "the check takes at most {n} files of a hand-in: {1} and others were not taken",
    "kontrola převezme z odevzdané práce nejvýš {n} soubor: {1} a další nebyly převzaty",
    "kontrola převezme z odevzdané práce nejvýš {n} soubory: {1} a další nebyly převzaty",
    "kontrola převezme z odevzdané práce nejvýš {n} souborů: {1} a další nebyly převzaty"};
// Closes a list of refused files that was cut short, so {n} counts those not named in it, not all
// of them.
extern constexpr Counted refused_more{
    "and {n} more file not taken", "and {n} more files not taken", "a ještě {n} nepřevzatý soubor",
    "a ještě {n} nepřevzaté soubory", "a ještě {n} nepřevzatých souborů"};

// --- compiles ----------------------------------------------------------------------------

extern constexpr Words compile_timed_out{
    "The compiler did not finish within {1} s and was stopped.",
    "Překladač neskončil do {1} s a byl zastaven."};
// The compiler did not run at all, which is the computer's fault and not the program's; it has no
// full stop, as {1} comes last.
extern constexpr Words compiler_not_started{"The compiler could not be started: {1}",
                                            "Překladač se nepodařilo spustit: {1}"};

// --- the command line and its errors ------------------------------------------------------

extern constexpr Words about{
    "Checks learners' programs against the cases the worked examples pass.\n"
    "A FOLDER that holds one of the programs is one hand-in; any other is a class, whose "
    "subfolders are the hand-ins.",
    "Zkontroluje programy studentů na týchž testovacích případech, kterými projdou vzorová "
    "řešení.\n"
    "SLOŽKA, která obsahuje některý z programů, je jedna odevzdaná práce; jiná je třída, jejíž "
    "podsložky jsou odevzdané práce."};
// The options are the same in both languages and only the words for their values are translated,
// FILE and SOUBOR. The line holds a part of the options and sends the reader to --help for the
// others.
extern constexpr Words usage{
    "usage: learner_check [--lang cs|en] [--target host|windows-x86] [--junit FILE] "
    "[--json FILE] [--timeout SECONDS] [--cpu-time SECONDS] [--memory MIB] [--processes N] "
    "[--output-limit KIB] [--open-files N] [--compile-timeout SECONDS] [--jobs N] "
    "[--work FOLDER] FOLDER... (--help tells more)",
    "použití: learner_check [--lang cs|en] [--target host|windows-x86] [--junit SOUBOR] "
    "[--json SOUBOR] [--timeout SEKUNDY] [--cpu-time SEKUNDY] [--memory MIB] [--processes N] "
    "[--output-limit KIB] [--open-files N] [--compile-timeout SEKUNDY] [--jobs N] "
    "[--work SLOŽKA] SLOŽKA... (podrobnosti viz --help)"};
// The sentences for the help begin in small letters and have no full stop, since they stand beside
// the option's name, and a default may be added after them.
extern constexpr Words help_help{"print this help and end", "vypsat tuto nápovědu a skončit"};
// The three variables are in the order in which POSIX reads them: LC_ALL goes before LC_MESSAGES,
// and LANG counts where neither is set.
extern constexpr Words help_lang{"the language of all it says: cs or en (default: the "
                                 "environment's, from LC_ALL, LC_MESSAGES or LANG)",
                                 "jazyk všeho, co vypíše: cs nebo en (výchozí: podle prostředí, "
                                 "z LC_ALL, LC_MESSAGES nebo LANG)"};
// The names host and windows-x86 are what is typed, so they stay untranslated; the Czech explains
// host in brackets.
extern constexpr Words help_target{"build for host (default) or windows-x86, run under wine",
                                   "překládat pro cíl host (tento počítač, výchozí), nebo "
                                   "windows-x86, jehož programy běží ve wine"};
// "also" means that the text on the screen is still written; the file comes on top of it.
extern constexpr Words help_junit{"also write JUnit XML to FILE",
                                  "zapsat také JUnit XML do souboru SOUBOR"};
extern constexpr Words help_json{"also write what was found, as JSON, to FILE",
                                 "zapsat také zjištěné výsledky jako JSON do souboru SOUBOR"};
// "the one hand-in": this and the next two formats hold the result of a single learner. Given a
// class, the check answers with one_handin_only or handins_found.
extern constexpr Words help_gradescope{
    "also write Gradescope's results.json for the one hand-in to FILE",
    "zapsat také results.json pro Gradescope za jedinou odevzdanou práci do souboru SOUBOR"};
extern constexpr Words help_prairielearn{
    "also write PrairieLearn's results.json for the one hand-in to FILE",
    "zapsat také results.json pro PrairieLearn za jedinou odevzdanou práci do souboru SOUBOR"};
// Without "also", as this one goes to standard output and not to a FILE. The grade comes last,
// after the comments.
extern constexpr Words help_vpl{
    "write Moodle VPL's evaluation of the one hand-in to standard output, its grade last",
    "vypsat hodnocení jediné odevzdané práce pro Moodle VPL na standardní výstup, známku "
    "nakonec"};
extern constexpr Words help_markdown{"also write the summary and the feedback as Markdown to FILE",
                                     "zapsat také přehled a zpětnou vazbu jako Markdown do "
                                     "souboru SOUBOR"};
// A row a learner and a column a program, with the sum under the heading below as the last column.
extern constexpr Words help_csv{
    "also write each learner's points, a column a program, as CSV for a gradebook to FILE",
    "zapsat také body každého studenta, sloupec za program, jako CSV pro klasifikaci do souboru "
    "SOUBOR"};
// The CSV's last column.
extern constexpr Words csv_total{"total", "celkem"};
extern constexpr Words help_html{
    "also write the class report, one HTML page, to FILE",
    "zapsat také zprávu o třídě, jednu stránku HTML, do souboru SOUBOR"};
// Learners see the names of these cases, so a name should not give away the input.
extern constexpr Words help_cases{
    "add the instructor's own cases from FILE, shown to no learner but by name",
    "přidat vlastní případy vyučujícího ze souboru SOUBOR; studenti z nich uvidí jen názvy"};
// The four choices run from the most open to the most closed, and both languages keep the order.
// Only Gradescope's file is concerned.
extern constexpr Words help_cases_visibility{
    "when Gradescope shows the learner the test of the instructor's cases: always, after the "
    "due date, once the grades are published (default) or never",
    "kdy Gradescope ukáže studentovi test případů vyučujícího: vždy, po termínu odevzdání, po "
    "zveřejnění známek (výchozí) nebo nikdy"};
// "instructor" is a word to type beside the programs' names, so it stays English in the Czech text
// as well; bad_points lists it among the accepted ones.
extern constexpr Words help_points{
    "what each program is worth, and \"instructor\" the instructor's cases (default 1 each)",
    "kolik bodů je za který program a (jako \"instructor\") za případy vyučujícího (výchozí: 1 bod "
    "za každý)"};
// Without this a program earns all its points or none. With it, 27 of 36 cases on a program worth
// 2 points make 1.5.
extern constexpr Words help_partial{"points in proportion to the cases passed",
                                    "body úměrně počtu případů, které prošly"};
// The defaults 5 and 10 are written into the sentence, as one number could not say both. When they
// change in the check, they have to be changed here in both languages.
extern constexpr Words help_timeout{"seconds each run may take (default 5, 10 under wine)",
                                    "kolik sekund smí trvat každý běh (výchozí 5, ve wine 10)"};
// The default is another option's value, so it is told in words: with --timeout 8 and nothing else
// given, a run may use 8 s of processor time.
extern constexpr Words help_cpu_time{"seconds of processor time each run may use (default: as "
                                     "--timeout)",
                                     "kolik sekund času procesoru smí spotřebovat každý běh "
                                     "(výchozí: jako --timeout)"};
// The unit is in the sentence and the default comes after it, from help_default, in that same
// unit.
extern constexpr Words help_memory{"MiB of memory each run may use",
                                   "kolik MiB paměti smí použít každý běh"};
// The system counts processes by user, not by run. Among the processes of the user who runs the
// check, a limit would also count that user's own, and so it is set only where a run has a user or
// a sandbox for itself.
extern constexpr Words help_processes{
    "processes and threads each run may have at once, where the runs have users or sandboxes of "
    "their own",
    "kolik procesů a vláken smí mít každý běh najednou, pokud mají běhy vlastní uživatele nebo "
    "izolaci"};
// The limit holds for standard output and standard error separately, so a run may write twice as
// much in all.
extern constexpr Words help_output{"KiB each run may write to each of its streams",
                                   "kolik KiB smí každý běh zapsat do každého ze svých proudů"};
// Counts files open at the same moment; a program that closes each before it opens the next can
// read far more than that.
extern constexpr Words help_open_files{"files each run may have open",
                                       "kolik souborů smí mít každý běh otevřených"};
// "leave" and not "write": what counts is the size of the folder, so a file that was deleted again
// is no part of it.
extern constexpr Words help_scratch{"MiB a run may leave in its folder",
                                    "kolik MiB smí běh zanechat ve své složce"};
// Folders count too, not files alone, so a tree of empty folders also reaches the limit.
extern constexpr Words help_scratch_files{"files and folders a run may leave in its folder",
                                          "kolik souborů a složek smí běh zanechat ve své složce"};
// Counted apart from the folder above, since /dev/shm lies in memory.
extern constexpr Words help_shm{"MiB a run may leave in /dev/shm",
                                "kolik MiB smí běh zanechat v /dev/shm"};
// After a limit's sentence in --help: its default, in the option's unit.
extern constexpr Words help_default{" (default {1})", " (výchozí {1})"};
// One sentence for two options, one that lists the verdicts and one that lists the limits; nothing
// is checked when either is given.
extern constexpr Words help_list{"print the verdicts or the limits as JSON, in the language asked "
                                 "for, and end",
                                 "vypsat verdikty nebo limity jako JSON, v požadovaném jazyce, "
                                 "a skončit"};
// For whoever wants to know why a check is slow; the results are not in this file.
extern constexpr Words help_timings{
    "also write where the check's time went, its stages and the steps of its runs, as JSON to "
    "FILE",
    "zapsat také, kam šel čas kontroly, její fáze a kroky jejích běhů, jako JSON do souboru "
    "SOUBOR"};
// The option that cases_not_apart names. The help repeats the risk, so that it can be weighed
// before the option is given.
extern constexpr Words help_cases_not_apart{
    "run the instructor's cases even where their runs cannot be kept apart from the others "
    "(unconfined, without namespaces): what a run reads of one could reach a later run's output",
    "spustit případy vyučujícího i tam, kde jejich běhy nelze oddělit od ostatních (bez izolace "
    "a bez jmenných prostorů): co běh z některého přečte, se může dostat do výstupu pozdějšího "
    "běhu"};
// Applies only where confining is impossible: with bubblewrap at hand the programs stay confined,
// even if this is given.
extern constexpr Words help_unconfined{
    "where the programs cannot be confined, run them unconfined all the same",
    "pokud programy nelze izolovat, spustit je přesto bez izolace"};
// The default 60 stands in the sentence, as in the one for --timeout, and has to follow the
// check's own.
extern constexpr Words help_compile_timeout{"seconds each compile may take (default 60)",
                                            "kolik sekund smí trvat každý překlad (výchozí 60)"};
// The number is for compiles, and the runs go at twice that, as a run mostly needs less memory
// than a compile. With 4 there are up to 4 compiles and 8 runs at once, fewer compiles where
// memory is short.
extern constexpr Words help_jobs{"compiles side by side, as many as the memory available "
                                 "holds, and twice as many runs (default: the processors)",
                                 "kolik překladů běží souběžně, nejvýš kolik jich pojme volná "
                                 "paměť, a dvakrát tolik běhů (výchozí: počet procesorů)"};
// For the target host the first folder is check-host, and while another check holds it,
// check-host.2, then the next number. A folder given with this option is not exchanged for
// another; work_folder_busy is the answer there.
extern constexpr Words help_work{"where the programs are built, one check at a time (default: "
                                 "check-<target> beside this program, or check-<target>.2 and on "
                                 "while another check holds it)",
                                 "kde se programy překládají, vždy jen jednou kontrolou (výchozí: "
                                 "check-<cíl> vedle tohoto programu, nebo check-<cíl>.2 a další, "
                                 "dokud ji drží jiná kontrola)"};
// Another table means other programs and cases, for an exercise of the instructor's own. The path
// to the guide is left as it is in both languages.
extern constexpr Words help_table{
    "the exercise's table of cases (default: the project's own; docs/exercises.md says how to "
    "write one)",
    "tabulka případů cvičení (výchozí: ta z projektu; jak ji napsat, říká docs/exercises.md)"};
// The same argument serves for both, and what lies in the folder decides, as the text at the head
// of the help explains.
extern constexpr Words help_folder{"a learner's hand-in, or a class of them",
                                   "odevzdaná práce studenta, nebo celá třída"};
// A word that stands before the usage line in the long help; the line for errors, usage, has its
// own "usage:" in small letters.
extern constexpr Words label_usage{"Usage", "Použití"};
// In capitals, as it stands in the usage line in place of the options themselves; the heading over
// their list is the next one.
extern constexpr Words label_options{"OPTIONS", "VOLBY"};
extern constexpr Words label_options_heading{"Options", "Volby"};
// The heading of the options a learner checking their own work needs none of.
extern constexpr Words label_instructor_heading{"Options for instructors", "Volby pro vyučující"};
// Brings back the long sentences that confined_short and limits_held_short stand for.
extern constexpr Words help_verbose{"also say how the programs were confined",
                                    "vypsat také, jak byly programy izolované"};
// The heading over the arguments that have no option name, here the FOLDER.
extern constexpr Words label_positionals{"Positionals", "Argumenty"};
extern constexpr Words label_required{"REQUIRED", "POVINNÉ"};
// The Czech sentences use the same word, as in "do souboru SOUBOR", so a change here has to be
// carried into the help texts that mention it.
extern constexpr Words type_seconds{"SECONDS", "SEKUNDY"};
extern constexpr Words type_file{"FILE", "SOUBOR"};
extern constexpr Words type_folder{"FOLDER", "SLOŽKA"};
// The same letter in both languages, yet written twice, as a text must have both.
extern constexpr Words type_number{"N", "N"};
// Read after the option's name: "--timeout takes a number greater than 0, not -1". Zero is refused
// as well, as a limit of 0 would leave a run nothing.
extern constexpr Words not_positive{"takes a number greater than 0, not {1}",
                                    "chce číslo větší než 0, ne {1}"};
// The stricter form, for things that are counted: 1.5 is a number greater than 0 but no number of
// processes.
extern constexpr Words not_whole{"takes a whole number greater than 0, not {1}",
                                 "chce celé číslo větší než 0, ne {1}"};
// {1} is the list of what is accepted and {2} what was typed: "takes cs, en, not de".
extern constexpr Words not_one_of{"takes {1}, not {2}", "chce {1}, ne {2}"};
// {1} is what was left over on the command line, such as an option written wrong.
extern constexpr Words unexpected{"not expected: {1}", "nečekaný argument: {1}"};
// FOLDER and SLOŽKA are written as in the usage line, so that the reader finds there what is
// missing.
extern constexpr Words no_folder{"no FOLDER given", "chybí SLOŽKA"};
// On Windows, where the check was started by a double click, without a
// folder, and at the end of a check in a window of its own.
extern constexpr Words drag_a_folder{
    "To check your programs, drag the folder that holds them onto learner_check.exe in File "
    "Explorer, or type in cmd: learner_check.exe FOLDER",
    "Chcete-li zkontrolovat své programy, přetáhněte v Průzkumníku složku, ve které jsou, na "
    "learner_check.exe, nebo v cmd napište: learner_check.exe SLOŽKA"};
// A window opened by a double click closes with the program, so the text waits for the reader
// before the results vanish.
extern constexpr Words press_enter{"Press Enter…", "Stiskněte Enter…"};
// The English shows the message alone, while the Czech puts before it what kind of message it is.
// {1} must stand in both, as in all texts here.
extern constexpr Words bad_command_line{"{1}", "chybný příkazový řádek: {1}"};
// For a path that leads to something other than a folder; where it is a file, file_not_folder says
// more.
extern constexpr Words not_a_folder{"{1} is not a folder", "{1} není složka"};
// {1} is the file a report was to go to; the rest of the check's output does not depend on it.
extern constexpr Words cannot_write{"cannot write {1}", "nelze zapsat {1}"};
// {3}: the table's programs and "instructor".
extern constexpr Words bad_points{
    "--points: column {1} of \"{2}\": it takes PROGRAM=N, separated by commas, each program "
    "once ({3}), N a number not below 0",
    "--points: sloupec {1} v \"{2}\": chce PROGRAM=N oddělené čárkami, každý program jednou "
    "({3}), N nezáporné číslo"};
// Names all three options, so that one text will do for whichever was given. It says what to
// change: one FOLDER, and that the hand-in itself and not the class above it.
extern constexpr Words one_handin_only{
    "--gradescope, --prairielearn and --vpl report on one hand-in: give one FOLDER, the hand-in",
    "--gradescope, --prairielearn a --vpl hodnotí jednu odevzdanou práci: zadejte jedinou "
    "SLOŽKU s odevzdanou prací"};
// {1} is the report's path. The folder is not made for the user, so a mistyped path is told and
// not turned into a new folder.
extern constexpr Words no_report_folder{"{1}: its folder is not there",
                                        "{1}: jeho složka neexistuje"};
// The place is where reading stopped, which may be just after the mistake: a missing comma shows
// at the value that follows it.
extern constexpr Words json_error{"{1}: line {2}, column {3}: this is not valid JSON",
                                  "{1}: řádek {2}, sloupec {3}: toto není platný JSON"};
// Only {1} and {2} are placeholders here. The other braces are the JSON to be written and have to
// come out as they are; they hold quotes or brackets and no number.
extern constexpr Words cases_file_fault{
    "{1}: not a file of cases: it takes {\"programs\": [{\"name\": PROGRAM, \"cases\": "
    "[{\"name\": ...}]}]}, with the fields of tests/cases.json's cases; at {2}",
    "{1}: toto není soubor případů: má mít tvar {\"programs\": [{\"name\": PROGRAM, "
    "\"cases\": [{\"name\": ...}]}]}, s poli případů z tests/cases.json; u {2}"};
// A mistake in a table or an instructor's cases: {1} the file, {2} where
// (PROGRAM.CASE, or a JSON pointer), {3} one of the sentences below.
extern constexpr Words table_fault{"{1}, at {2}: {3}", "{1}, místo {2}: {3}"};
// {1}: the field; {2}: those known there.
extern constexpr Words table_unknown_field{"no field \"{1}\" is known here; the known ones are {2}",
                                           "pole \"{1}\" tu není známé; známá jsou {2}"};
// {1}: the shape; {2}: the shapes.
extern constexpr Words table_unknown_shape{"no hint has the shape \"{1}\"; the shapes are {2}",
                                           "žádná nápověda nemá tvar \"{1}\"; tvary jsou {2}"};
// For two cases of one program in the same file. The name is how the feedback and --junit tell
// cases apart, so a second one would be taken for the first.
extern constexpr Words table_duplicate_case{
    "a second case named \"{1}\": each case of a program needs a name of its own",
    "druhý případ jménem \"{1}\": každý případ programu musí mít vlastní jméno"};
// For an instructor's case against the table's own: each file is right by itself, and the clash
// appears when they are put together. It is the added case that should change its name.
extern constexpr Words table_case_of_table{
    "the table has a case named \"{1}\" already: give this one a name of its own",
    "tabulka už má případ jménem \"{1}\": dejte tomuto vlastní jméno"};
// {1}: the field.
extern constexpr Words table_field_no_case_gives{
    "the text names {{1}}, a field no case of the program gives",
    "text uvádí {{1}}, pole, které žádný případ programu nemá"};
// The reverse of the text above: there no case of the program knows the field, which points to a
// slip in the text; here other cases may give it and this one lacks it.
extern constexpr Words table_case_lacks_field{
    "the case gives no field \"{1}\", which the expected text names",
    "případ nemá pole \"{1}\", které očekávaný text uvádí"};
// The file could not be read at all, so there is no line or place to name, unlike a mistake within
// it.
extern constexpr Words cannot_read_table{"cannot read the table of cases {1}",
                                         "nelze přečíst tabulku případů {1}"};
// A target's toolchain: missing, or building nothing.
extern constexpr Words needs_compiler{"the {1} target needs {2} (Debian: {3})",
                                      "cíl {1} potřebuje {2} (Debian: {3})"};
// A compiler that is found may still lack its headers or libraries. A trial with a few lines shows
// that before the learners' programs are built, which would otherwise all appear not to compile.
// {3} is what went wrong and {4} what to install.
extern constexpr Words compiler_broken{
    "the compiler of the {1} target, {2}, does not build even a program of a few lines ({3}): "
    "install {4}",
    "překladač cíle {1}, {2}, nepřeloží ani program o několika řádcích ({3}): nainstalujte {4}"};
// The small program the sandboxes run the check's batches with.
extern constexpr Words runner_missing{
    "the check's runner {1} is missing: build it with the check (CMake: learner_check_runner) "
    "and keep it beside the check",
    "chybí spouštěč kontroly {1}: přeložte ho spolu s kontrolou (CMake: learner_check_runner) "
    "a nechte ho vedle ní"};
// The target is 32-bit, so on a 64-bit system wine's 32-bit part is needed besides wine itself;
// that is the second package. Nothing varies here, hence no placeholder.
extern constexpr Words needs_wine{"the windows-x86 target needs wine (Debian: wine, wine32:i386)",
                                  "cíl windows-x86 potřebuje wine (Debian: wine, wine32:i386)"};

// wine's prefix kept between checks.
extern constexpr Words wine_kept{"Took wine's prefix as a check before made it, in {1} s",
                                 "Prefix pro wine převzat z dřívější kontroly za {1} s"};
// "none" is a word to type, so it is not translated. Root has a folder for the whole system and
// other users one in their home, as they may not write to /var/cache.
extern constexpr Words help_wine_cache{
    "where wine's prefix is kept between checks, or none (default: /var/cache/learner_check "
    "as root, else ~/.cache/learner_check)",
    "kde se mezi kontrolami uchovává prefix pro wine, nebo none (výchozí: "
    "/var/cache/learner_check pod rootem, jinak ~/.cache/learner_check)"};

// The class report, one HTML page.
extern constexpr Words html_title{"Class report", "Zpráva o třídě"};
// The count and the noun come first and the target last. Czech has "student", "studenti" and
// "studentů", while the rest of the line stays the same.
extern constexpr Counted html_learners{
    "{n} learner, programs built for {1}", "{n} learners, programs built for {1}",
    "{n} student, programy přeložené pro cíl {1}", "{n} studenti, programy přeložené pro cíl {1}",
    "{n} studentů, programy přeložené pro cíl {1}"};
// The heading of the table with a row a learner; the sentence that explains its cells comes next.
extern constexpr Words html_grid_heading{"Learners and programs", "Studenti a programy"};
// Some cells hold nothing more than their words, so the text says "where it holds more" and does
// not promise feedback behind each.
extern constexpr Words html_grid_help{
    "Each cell says what became of a program; where it holds more, click it for the feedback.",
    "Každá buňka říká, jak program dopadl; pokud obsahuje víc, kliknutím na ni zobrazíte zpětnou "
    "vazbu."};
extern constexpr Words html_points{"points", "body"};
// Heads a row of counts and not one program's cell, so the Czech is the neuter "prošlo", where
// cell_passed has "prošel".
extern constexpr Words html_passed_row{"passed", "prošlo"};
// A part of a whole: points earned of those a learner could, learners
// passed of all.
extern constexpr Words html_of{"{1} of {2}", "{1} {z} {2}"};
// Counted over the class by hint and not by program, so one misunderstanding met in several
// programs shows as one.
extern constexpr Words html_mistakes_heading{"The most common mistakes", "Nejčastější chyby"};
// The number beside a hint is of learners: one who made the same mistake in three programs counts
// once.
extern constexpr Words html_mistakes_help{
    "By hint, with how many learners made each: what to explain again in the next lesson.",
    "Chyby podle nápovědy a počet studentů, kteří je udělali: co v příští hodině vysvětlit znovu."};
// The column's heading; the Czech says "number of learners" outright, as the bare noun would read
// as a list of names.
extern constexpr Words html_mistakes_learners{"learners", "počet studentů"};
extern constexpr Words html_mistakes_hint{"hint", "nápověda"};
// Says "that has a hint", as there may be failures for which no hint was found; an empty list does
// not mean that all passed.
extern constexpr Words html_no_mistakes{"No learner made a mistake that has a hint.",
                                        "Žádný student neudělal chybu, ke které je nápověda."};
// Over the notes on how the programs were confined and limited, which concern the instructor and
// not the marks.
extern constexpr Words html_notes_heading{"How the check ran", "Jak kontrola proběhla"};

// --- a case the platform's slowness kept from being judged ------------------------

extern constexpr Words verdict_not_judged{"not judged", "nehodnocen"};
// {1}: the case; {2}: its input, cut short; {3}: its size, "1048581 bytes".
extern constexpr Words not_judged_case{
    "  case \"{1}\" ({2}) was not judged: its input is {3} long, and the program was stopped "
    "while it had written no more than its prompt. Under wine, wine's own msvcrt.dll reads so "
    "long a number slowly (std::cin takes some 40 s on 1 MiB, scanf a tenth of a second): the "
    "platform's slowness, not the program's fault.",
    "  případ „{1}“ ({2}) nebyl hodnocen: jeho vstup má {3} a program byl zastaven, když ještě "
    "nevypsal víc než výzvu. Ve wine čte tak dlouhé číslo pomalu knihovna msvcrt.dll, kterou "
    "wine dodává (std::cin potřebuje na 1 MiB kolem 40 s, scanf desetinu sekundy): je to "
    "pomalost platformy, ne chyba programu."};
// The same outcome with another cause: scanf here is MinGW's own, built into the program, and not
// the one in wine's msvcrt.dll. The slow reader and its time differ, some 30 s on 1 MiB, so the
// reason has to differ too. In both the prompt alone had been written, so there was no answer to
// judge.
extern constexpr Words not_judged_own_scanf{
    "  case \"{1}\" ({2}) was not judged: its input is {3} long, and the program was stopped "
    "while it had written no more than its prompt. It reads with MinGW's own scanf, which g++ "
    "puts in for scanf in C++ (not msvcrt.dll's), and which reads so long a number slowly (some "
    "30 s on 1 MiB): the library's slowness, not the program's fault.",
    "  případ „{1}“ ({2}) nebyl hodnocen: jeho vstup má {3} a program byl zastaven, když ještě "
    "nevypsal víc než výzvu. Čte funkcí scanf z knihovny MinGW, kterou g++ v C++ použije místo "
    "scanf z msvcrt.dll a která tak dlouhé číslo čte pomalu (1 MiB kolem 30 s): je to pomalost "
    "knihovny, ne chyba programu."};

// --- paths, arguments and the console ------------------------------------------

// The learners' zip run from File Explorer's view of it, which gives the
// program alone, without the learner_check folder beside it.
extern constexpr Words unpack_whole_zip{
    "learner_check.exe needs the learner_check folder beside it: unpack the whole zip first "
    "(right-click it, Extract All…), then run learner_check.exe from the unpacked folder",
    "learner_check.exe potřebuje vedle sebe složku learner_check: nejprve rozbalte celý zip "
    "(pravým tlačítkem, Extrahovat vše…) a pak spusťte learner_check.exe z rozbalené složky"};
// {1}: the path the shell split at its spaces, joined again.
extern constexpr Words path_split_at_spaces{
    "{1}: a path with spaces in it must be in quotes: \"{1}\"",
    "{1}: cesta s mezerami musí být v uvozovkách: \"{1}\""};
// {1}: the folder, without the backslash that ended it before the quote.
extern constexpr Words backslash_before_quote{
    "a path that ends in \\\" ends in a quote for Windows: leave out the last backslash: "
    "\"{1}\"",
    "cesta končící znaky \\\" končí pro Windows uvozovkou: vynechte poslední zpětné lomítko: "
    "\"{1}\""};
// {1}: the file.
extern constexpr Words file_not_folder{
    "{1} is a file: give the folder with the programs (drag the folder, not a file in it)",
    "{1} je soubor: zadejte složku s programy (přetáhněte složku, ne soubor v ní)"};

} // namespace check::texts

namespace check::hints {

// {1}: where, "Line 2, the second area line"; {2}: the line's number;
// {3}: what the hint quotes.
extern constexpr Words no_line_end{"{1} has no end of line: end its format with \\n.",
                                   "{1} nemá konec řádku: ukončete jeho formát znakem \\n."};
// For the prompt the remedy may be another function: puts("a") writes the text and a line end,
// while printf("a") writes the text alone. The \\n in the source comes out as \n, the two
// characters a learner has to type.
extern constexpr Words prompt_no_line_end{
    "{1} has no end of line: puts adds one, printf does not, so write the prompt with puts or "
    "end it with \\n.",
    "{1} nemá konec řádku: puts ho přidá, printf ne, proto výzvu vypište pomocí puts, nebo ji "
    "ukončete znakem \\n."};
// The same where the printf that wrote the line is known: {4} its line in
// the learner's source, {5} the call as written.
extern constexpr Words no_line_end_at{
    "{1} has no end of line: end the format of the {5} on line {4} with \\n.",
    "{1} nemá konec řádku: ukončete formát {5} na řádku {4} znakem \\n."};
// Takes the same values as the text above and two more, {4} and {5}. {2} and {3} are not used, as
// the numbers keep their meaning through the whole group and are not closed up.
extern constexpr Words prompt_no_line_end_at{
    "{1} has no end of line: the prompt is written by the {5} on line {4}: puts adds a line end, "
    "printf does not, so write it with puts or end it with \\n.",
    "{1} nemá konec řádku: výzvu vypisuje {5} na řádku {4}: puts přidá konec řádku, printf ne, "
    "proto ji vypište pomocí puts, nebo ji ukončete znakem \\n."};
// A tab and a space can look alike on the screen, so the hint says which is which and names the \t
// to type. {1} is the place, followed by a colon, so it has to be a phrase and no sentence.
extern constexpr Words space_for_tab{"{1}: a space where a tab belongs, write \\t there.",
                                     "{1}: mezera tam, kam patří tabulátor: napište tam \\t."};
// Two tabs in a row were expected and one came, or one and none: the columns then stand too far to
// the left. Writing "the format has \t there" points to the exercise's format and not to a count
// of spaces.
extern constexpr Words tab_too_few{
    "{1}: one tab too few, the format has \\t there.",
    "{1}: chybí jeden tabulátor: ve formátovacím řetězci tam patří ještě jedno \\t."};
// Points to the very call, so that a learner with several printf calls need not search for the one
// that wrote the line.
extern constexpr Words space_for_tab_at{
    "{1}: a space where a tab belongs, write \\t there in the format of the {5} on line {4}.",
    "{1}: mezera tam, kam patří tabulátor: napište tam \\t ve formátu {5} na řádku {4}."};
// The text of tab_too_few with the call and its line put in; the shape of the hint is the same, so
// a change of advice belongs in both.
extern constexpr Words tab_too_few_at{
    "{1}: one tab too few, the format of the {5} on line {4} has \\t there.",
    "{1}: chybí jeden tabulátor: ve formátovacím řetězci {5} na řádku {4} tam patří ještě jedno "
    "\\t."};
// printf writes 2.5 with a full stop unless the program changes its locale, so a comma means that
// the program changed it or rewrote the number. "Print them as they are" asks for less code and
// not more.
extern constexpr Words decimal_comma{
    "{1}: a decimal comma. printf writes numbers with a full stop: print them as they are.",
    "{1}: desetinná čárka. printf píše čísla s desetinnou tečkou: vypište je tak, jak jsou."};
// isatty tells whether a stream is a console, and in the check it is not. The program may look
// right when the learner tries it by hand, so the hint first explains why the prompt is missing
// here.
extern constexpr Words prompt_only_on_terminal{
    "The prompt is missing. Here the input is a file, not a keyboard: a program that writes the "
    "prompt only to a console (isatty) writes nothing. Write it always, with puts.",
    "Chybí výzva. Tady je vstupem soubor, ne klávesnice: program, který vypisuje výzvu jen do "
    "konzole (isatty), nevypíše nic. Vypisujte ji vždy, pomocí puts."};
// {2}: the line's number; {3}: a text of the exercise's, its prompt or the line.
extern constexpr Words past_ascii{
    "Line {2} has letters outside plain ASCII: diacritics, or text in a code page such as "
    "Windows-1250. The exercise's texts are without diacritics, such as \"{3}\".",
    "Řádek {2} má znaky mimo čisté ASCII: diakritiku, nebo text v kódové stránce, třeba "
    "Windows-1250. Texty cvičení jsou bez diakritiky, třeba \"{3}\"."};
// Three usual ways to keep a console window open, one text for them all. In the check no key
// comes, so the wait at the end would run into the time limit although the answer was right.
extern constexpr Words waits_for_key{
    "It waits for a key at its end (system(\"pause\"), getchar() or getch()): the check cannot "
    "press one. A program run in a console window needs no such wait: end main with return 0.",
    "Na konci čeká na klávesu (system(\"pause\"), getchar() nebo getch()): kontrola žádnou "
    "stisknout nemůže. Program spuštěný v okně konzole takové čekání nepotřebuje: ukončete main "
    "příkazem return 0."};
// For system("pause") alone: pause is a command of the Windows shell, and other systems have none
// by that name. So besides the wait there is a second reason to leave it out.
extern constexpr Words pause{
    "system(\"pause\") waits for a key, and only Windows has it: the check cannot press one, and "
    "a program run in a console window needs no such wait. Leave it out.",
    "system(\"pause\") čeká na klávesu a mají ho jen Windows: kontrola žádnou stisknout nemůže a "
    "program spuštěný v okně konzole takové čekání nepotřebuje. Vynechte ho."};
// {3}: the first line written to standard error.
extern constexpr Words wrote_to_stderr{
    "The program wrote to standard error: \"{3}\". The exercise writes only to standard output, "
    "with printf and puts.",
    "Program zapsal na standardní chybový výstup: \"{3}\". Programy cvičení píší jen na standardní "
    "výstup, pomocí printf a puts."};
// {3}: the status.
extern constexpr Words exit_status{
    "main ended with status {3}: end it with return 0.",
    "funkce main skončila s návratovým kódem {3}: ukončete ji příkazem return 0."};

// Advice: where a program passes, but could be better.
extern constexpr Words unset_value{
    "memcheck saw the program use a value that was never set: a side that scanf did not store. "
    "Give a and b a starting value, such as 0.",
    "memcheck zjistil, že program použil hodnotu, která nikdy nebyla nastavena: stranu, kterou "
    "scanf neuložil. Dejte proměnným a a b počáteční hodnotu, třeba 0."};
// Output to a console is mostly written at each line end, but into a pipe or a file the C library
// gathers it in a buffer. A prompt can then still be in the buffer while scanf waits; fflush sends
// it on. The result is right, so this is advice.
extern constexpr Words prompt_not_flushed{
    "The prompt was not there yet while the program waited for input (its output was a pipe or "
    "a file, not a console): call fflush(stdout) after the prompt, so it shows before scanf "
    "waits.",
    "Výzva ještě nebyla vypsaná, když program čekal na vstup (jeho výstupem byla roura "
    "nebo soubor, ne konzole): po výzvě zavolejte fflush(stdout), aby se ukázala dřív, než scanf "
    "začne čekat."};

} // namespace check::hints

namespace check::compile_hints {

// What the compiler's messages mean, for a first-week learner. {1}: where,
// "rect_area.cpp, line 5"; {2}: the name the compiler quotes; {3}: what to
// write instead, or the name it guesses was meant.
extern constexpr Words place_line{"{1}, line {2}", "{1}, řádek {2}"};
// Stands over the explanations and ends in a colon, as they follow. It sets the check's own words
// apart from the compiler's message.
extern constexpr Words explained{"{1}: what the compiler says, in plain words:",
                                 "{1}: co říká překladač, srozumitelně:"};
// {2} is the header's name, used twice; the hint writes out the line to delete, with the quotes
// such a project header has. Such a header lies in the learner's project and is not handed in with
// the program.
extern constexpr Words vs_header{
    "{1}: {2} is a header of a Visual Studio project, not of the program: leave out "
    "#include \"{2}\" and include only <cstdio>.",
    "{1}: {2} je hlavičkový soubor projektu Visual Studia, ne programu: vynechte "
    "#include \"{2}\" a vložte jen <cstdio>."};
// The brackets <> are in the text, so {2} is the bare name, such as conio.h. Unlike the project
// header above, this one exists, but on Windows alone.
extern constexpr Words windows_header{
    "{1}: <{2}> is a Windows-only header, which other systems do not have. The exercise needs "
    "only <cstdio> (or <stdio.h>): leave <{2}> out.",
    "{1}: <{2}> je hlavičkový soubor jen pro Windows, jiné systémy ho nemají. Cvičení potřebuje "
    "jen <cstdio> (nebo <stdio.h>): <{2}> vynechte."};
// {3} is a replacement that other systems know, so this fits only a name that has one.
extern constexpr Words windows_function{
    "{1}: {2} belongs to Windows only, other systems do not have it: write {3} instead.",
    "{1}: {2} patří jen k Windows, jinde neexistuje: napište místo toho {3}."};
// For names with no replacement to offer: it takes no {3}, and the advice is to leave the call
// out.
extern constexpr Words windows_api{
    "{1}: {2} is part of the Windows API, which other systems do not have, and the exercise needs "
    "none of it: leave it out.",
    "{1}: {2} patří k rozhraní Windows API, které jiné systémy nemají, a cvičení z něj nic "
    "nepotřebuje: vynechte to."};
// Both halves belong together: with int as the type, return 0; gives the caller a status that says
// all went well.
extern constexpr Words void_main{
    "{1}: main must return int: write int main() and end it with return 0;",
    "{1}: funkce main musí vracet int: napište int main() a ukončete ji příkazem return 0;"};
extern constexpr Words missing_semicolon{
    "{1}: a semicolon is missing. Every statement ends with one: look at the end of this line "
    "and of the line before it.",
    "{1}: chybí středník. Každý příkaz jím končí: podívejte se na konec tohoto řádku i řádku "
    "před ním."};
// The lone { and } are text and not placeholders, as no number stands between them. The line is
// where the compiler gave up, mostly the end of the file, so the sentence speaks of some { above.
extern constexpr Words missing_brace{
    "{1}: a closing brace } is missing: some { above has no } of its own. Every { needs its }, "
    "where its block ends.",
    "{1}: chybí zavírací složená závorka }: některá { výše nemá svou }. Každá { potřebuje svou }, "
    "a to tam, kde její blok končí."};
// {2} is a line number here, while in most hints of this group it is a name. From that line on the
// braces do not pair up, but any of the open ones could be the one without an end, so the hint
// names no culprit.
extern constexpr Words missing_brace_in{
    "{1}: a closing brace } is missing: some { from line {2} on has no } of its own. Which one, "
    "the braces alone cannot tell: look for the block that ends without its }.",
    "{1}: chybí zavírací složená závorka }: některá { od řádku {2} dál nemá svou }. Kterou, to ze "
    "závorek samotných poznat nelze: hledejte blok, který končí bez své }."};
// The indentation tells more than the braces: where the lines step back to the level of the { on
// line {2}, its block was meant to end. It is a sign of intention and no proof, hence "by the
// indentation".
extern constexpr Words missing_brace_after{
    "{1}: a closing brace } is missing. By the indentation, the block that opens with the { on "
    "line {2} ends on this line, without its }.",
    "{1}: chybí zavírací složená závorka }. Podle odsazení blok, který začíná { na řádku {2}, "
    "končí na tomto řádku, ale bez své }."};
// In if (a > b); the lone ; is the whole statement of the if. The block after it then belongs to
// nothing, and the else further down finds no if. The place named is the ; and not the else the
// compiler complains of.
extern constexpr Words semicolon_after_if{
    "{1}: the ; right after if (...) ends the if there, so the else below has no if: delete "
    "that ;.",
    "{1}: středník hned za if (...) tam příkaz if ukončí, a else níže pak nemá svoje if: ten "
    "středník smažte."};
// Commas in place of the ; or a part left out with its ; are the usual slips. A part may be empty,
// but both ; must stand: for (;;) is allowed.
extern constexpr Words for_semicolons{
    "{1}: the parentheses of for hold three parts apart by two ;, as in for (i = 0; i < n; i++).",
    "{1}: v závorkách za for jsou tři části oddělené dvěma středníky, jako for (i = 0; i < n; "
    "i++)."};
extern constexpr Words comment_end{
    "{1}: this */ ends a comment, but no /* opened one: open the comment with /*, or delete the "
    "*/.",
    "{1}: */ ukončuje komentář, ale žádné /* ho neotevřelo: komentář začněte /*, nebo */ "
    "smažte."};
// Two single quotes with nothing between them are an error, while two double quotes are an empty
// text; the example shows a space, which is what is often meant.
extern constexpr Words empty_character{
    "{1}: '' holds no character: write one between the single quotes, as ' ' for a space.",
    "{1}: '' neobsahuje žádný znak: napište jeden mezi apostrofy, třeba ' ' pro mezeru."};
// In mathematics a(b + c) is a product, in C++ it calls a. The hint begins with that reading and
// adds the other, a variable that has the name of a function and so hides it.
extern constexpr Words not_a_function{
    "{1}: {2} is not a function, so {2}(...) cannot call it: to multiply, write {2} * (...). Or a "
    "variable named {2} hides a function of that name.",
    "{1}: {2} není funkce, takže {2}(...) ji nemůže zavolat: násobení se píše {2} * (...). Nebo "
    "proměnná jménem {2} zakrývá stejnojmennou funkci."};
// {3} is the line of the first declaration. The usual cause is the type written again where a
// value was to be stored, int a = 5; for a = 5;, so the hint explains use before it speaks of
// another name.
extern constexpr Words declared_twice{
    "{1}: {2} is declared a second time here, the first time on line {3}: keep one declaration. "
    "To use the variable, write its name without the type before it; for a new one, give it a "
    "name of its own.",
    "{1}: {2} je tu deklarovaná podruhé, poprvé na řádku {3}: ponechte jen jednu deklaraci. "
    "Chcete-li proměnnou použít, napište jen její název bez typu před ním; pro novou proměnnou "
    "zvolte jiný název."};
// In int a = 0; b = 0; the type reaches only as far as the first ;, so b is an unknown name, and a
// message about b alone would not lead to the ; before it.
extern constexpr Words declaration_cut{
    "{1}: the ; before {2} ends the declaration, so {2} is not declared: to declare both, put a "
    "comma between them, as in int a = 0, b = 0;",
    "{1}: středník před {2} ukončuje deklaraci, takže {2} deklarovaná není: chcete-li deklarovat "
    "obě, oddělte je čárkou, jako v int a = 0, b = 0;"};
// C++ allows functions of one name with different parameters. So a declaration with (int, int)
// over a definition with (double, double) is no error by itself; the call finds the first, which
// nobody defined. {3} is the definition's line.
extern constexpr Words declaration_differs{
    "{1}: this declaration of {2} lists other parameters than its definition on line {3}, so C++ "
    "takes them for two functions: make the two the same.",
    "{1}: tato deklarace {2} uvádí jiné parametry než její definice na řádku {3}, takže je C++ "
    "bere jako dvě různé funkce: sjednoťte je."};
// {3} is the statement to compare with, such as return 0;. There is no {2} in this text, as the
// numbers keep their meaning within the group.
extern constexpr Words return_value{
    "{1}: this function returns a value, so its return needs one, as {3} does in main.",
    "{1}: tato funkce vrací hodnotu, takže její return ji musí uvést, jako {3} v main."};
// {2} is the line of the return and not a name. Two remedies are given, as only the learner knows
// whether the function was meant to give a value.
extern constexpr Words void_return_value{
    "{1}: a void function returns nothing, but its return on line {2} gives a value: give the "
    "function the value's type, such as int, or write return; alone.",
    "{1}: funkce typu void nic nevrací, ale její return na řádku {2} hodnotu vrací: dejte funkci "
    "typ té hodnoty, třeba int, nebo napište jen return;."};
// {2} is what was written, with the space, such as "< =", and {3} the operator in one piece, "<=".
// A space makes two operators of it, and the second then lacks its left side.
extern constexpr Words split_operator{
    "{1}: {2} must be written as one operator, {3}, with no space inside.",
    "{1}: {2} se musí psát jako jedno znaménko, {3}, bez mezery uvnitř."};
// The } closed the function too early, and the statements after it stand outside. {2}, the line
// where the function begins, and {1} bound the stretch in which the braces do not match.
extern constexpr Words extra_brace{
    "{1}: this } closes the function that begins on line {2}, but more of it follows below: "
    "between those lines one } is too many, or a { is missing.",
    "{1}: tato } uzavírá funkci, která začíná na řádku {2}, ale pod ní ještě pokračuje její kód: "
    "mezi těmito řádky je jedna } navíc, nebo chybí {."};
// Seen from the other end: here the function is already closed and this } is left over. The
// surplus one may lie higher up, so the hint does not tell the learner to delete this one.
extern constexpr Words brace_closes_nothing{
    "{1}: this } closes nothing, as the function above it has ended: one } is too many here or "
    "above, or a { is missing in the function that begins on line {2}.",
    "{1}: tato } nic neuzavírá, protože funkce nad ní už skončila: tady nebo výš je jedna } navíc, "
    "nebo chybí { ve funkci, která začíná na řádku {2}."};
// Counts one line only: printf("%d", (a + b); has two ( and one ). So it suits a statement written
// on a single line.
extern constexpr Words missing_paren{
    "{1}: a closing parenthesis ) is missing: this line has more ( than ).",
    "{1}: chybí zavírací závorka ): na tomto řádku je víc ( než )."};
// The opposite count. Two causes fit and cannot be told apart by counting, so both are offered.
extern constexpr Words extra_paren{
    "{1}: this line has more ) than (: one ) is too many, or a ( is missing.",
    "{1}: na tomto řádku je víc ) než (: jedna ) je navíc, nebo chybí (."};
// {2} is the sign the compiler stopped at, such as ) after a comma. The gap is before it and the
// sign itself is often right, which the message alone does not say.
extern constexpr Words missing_operand{
    "{1}: something is missing before {2}: a value or a name, as in printf(\"%d\", ) where "
    "nothing follows the comma. Or {2} does not belong there.",
    "{1}: před {2} něco chybí: hodnota nebo název, jako v printf(\"%d\", ), kde za čárkou nic "
    "není. Nebo tam {2} nepatří."};
// Here two things stand side by side with nothing to join them, as in printf("%d" a) or a b, where
// above a value itself was lacking. Hence the examples of a comma and an operator.
extern constexpr Words missing_before{
    "{1}: something is missing before {2}, such as a comma between two values or an operator "
    "such as + or &&. Or {2} does not belong there.",
    "{1}: před {2} něco chybí, třeba čárka mezi dvěma hodnotami nebo znaménko jako + či &&. Nebo "
    "tam {2} nepatří."};
// The compiler asks for a ; after the name. With it, area; would build and do nothing, and the
// mistake would stay in the program; so the hint speaks against that remedy.
extern constexpr Words lone_word{
    "{1}: {2} stands alone here, and a name alone does nothing, so a ; is no fix: finish the "
    "statement, or leave {2} out.",
    "{1}: {2} tu stojí samo a samotný název nic nedělá, takže středník nepomůže: dopište příkaz, "
    "nebo {2} vynechte."};
// For printf("%d\n" a) with a as {2}, the hint shows the line put right: printf("%d\n", a). In the
// source \" is a quote and \\n the two characters \n.
extern constexpr Words after_string{
    "{1}: {2} is written right after the closing quote: put a comma between them, as "
    "printf(\"%d\\n\", {2}) does, or move {2} inside the quotes.",
    "{1}: {2} je napsané hned za zavírací uvozovkou: oddělte je čárkou, jako "
    "printf(\"%d\\n\", {2}), nebo {2} přesuňte dovnitř uvozovek."};
// For something that belongs to the text, such as a \n after the closing quote. A comma would not
// help there, so it has a hint apart from the one above, and its example has a fixed a.
extern constexpr Words outside_quotes{
    "{1}: {2} is written outside the quotes, where it means nothing: it belongs inside them, as "
    "printf(\"%d\\n\", a) does.",
    "{1}: {2} je napsané mimo uvozovky, kde nic neznamená: patří dovnitř, jako "
    "printf(\"%d\\n\", a)."};
// {2} is the line of the if above. An if without braces takes one statement, so a second one
// before the else cuts the two apart. The causes are put as a question, since more than one can
// fit.
extern constexpr Words else_without_if{
    "{1}: this else has no if right before it: between the if on line {2} and this else stands "
    "more than that if's one statement or { } block. A ; right after if (...), a second statement "
    "without { } around both, or a } out of place?",
    "{1}: toto else nemá těsně před sebou if: mezi if na řádku {2} a tímto else je víc než jeden "
    "příkaz nebo blok { } toho if. Středník hned za if (...), druhý příkaz bez { } kolem obou, "
    "nebo } na špatném místě?"};
// There is no if to point to, so no line is given, unlike the text above.
extern constexpr Words else_alone{
    "{1}: no if comes before this else in its function: leave the else out, or write the if it "
    "belongs to.",
    "{1}: před tímto else není v jeho funkci žádné if: else vynechte, nebo napište if, ke kterému "
    "patří."};
// In else (a > b) the brackets are read as a statement of their own, and the compiler then misses
// a ; and not an if. The hint names the real cause.
extern constexpr Words else_condition{
    "{1}: else takes no condition: for one, write else if (...).",
    "{1}: else podmínku nemá: pro podmínku napište else if (...)."};
// For if (a < b) || (b < c) {2} is if and {3} is ||: the condition is over at the first ), and ||
// has nothing on its left. The example shows the outer pair that was missing.
extern constexpr Words condition_closed{
    "{1}: the condition of {2} ends with the ) before {3}: put the whole condition in one pair of "
    "( ), as in if ((a < b) || (b < c)).",
    "{1}: podmínka {2} končí závorkou ) před {3}: celou podmínku dejte do jedné dvojice ( ), jako "
    "v if ((a < b) || (b < c))."};
// {2} is the keyword, if or while, and it is used again in the line to write. Other languages do
// without these parentheses, C++ does not.
extern constexpr Words condition_parens{
    "{1}: the condition of {2} goes in parentheses: write {2} (a > b).",
    "{1}: podmínka {2} patří do závorek: napište {2} (a > b)."};
// In C and C++ ^ compares bits: 3 ^ 2 is 1 and not 9, and for doubles it does not build. The
// product comes first in the hint, as it needs no further header.
extern constexpr Words power_operator{
    "{1}: ^ does not raise to a power in C or C++: write r * r, or pow(r, 2) with #include "
    "<cmath>.",
    "{1}: ^ v C ani v C++ neumocňuje: napište r * r, nebo pow(r, 2) s #include <cmath>."};
// Without the comma, "%d" &a is read as the bitwise & between a text and a variable, so the
// compiler speaks of an operator the learner never meant to use.
extern constexpr Words comma_before_ampersand{
    "{1}: a comma is missing between the text in quotes and &, as in scanf(\"%d\", &a).",
    "{1}: mezi textem v uvozovkách a & chybí čárka, jako ve scanf(\"%d\", &a)."};
// In a > 0 && b = 0 the && binds more tightly, so it reads as (a > 0 && b) = 0, and a result
// cannot be assigned to. if (a = b) alone does build, which is why the text says "in a condition
// like this".
extern constexpr Words assign_for_compare{
    "{1}: = stores a value and cannot stand in a condition like this: to compare, write ==.",
    "{1}: = ukládá hodnotu a takto v podmínce stát nemůže: k porovnání napište ==."};
// For a * b = area; and the like: the formula as one says it, with the result last. The two
// languages each have their own variable name in the example.
extern constexpr Words not_a_variable{
    "{1}: left of = must stand the variable that takes the value, as in area = a * b;",
    "{1}: vlevo od = musí stát proměnná, do které se hodnota uloží, jako v obsah = a * b;"};
// {2} is the function. The number it takes is not given, as the hint sends the learner to the
// parameters, which have to be looked at in any case.
extern constexpr Words too_few_arguments{
    "{1}: {2} is called with fewer values than it takes: give it one for each of its parameters.",
    "{1}: {2} je volaná s menším počtem hodnot, než kolik jich bere: dejte jí hodnotu pro každý "
    "její parametr."};
// The mirror of the text above, with the same advice, so that both end in matching the call to the
// parameters.
extern constexpr Words too_many_arguments{
    "{1}: {2} is called with more values than it takes: give it one for each of its parameters.",
    "{1}: {2} je volaná s větším počtem hodnot, než kolik jich bere: dejte jí hodnotu pro každý "
    "její parametr."};
// Mostly a character copied from a text or a web page, such as a typographic quote, which looks
// right to the eye. {2} shows it, so that it can be searched for.
extern constexpr Words stray_character{
    "{1}: the character {2} does not belong in a program outside quotes: delete it, or put it "
    "inside the quotes of a text.",
    "{1}: znak {2} do programu mimo uvozovky nepatří: smažte ho, nebo ho dejte dovnitř "
    "uvozovek."};
// A text in quotes ends with its line, so a missing quote swallows the rest of that line, and
// later messages may only follow from this one.
extern constexpr Words missing_quote{
    "{1}: a text in quotes is not closed: end it with \" on the same line.",
    "{1}: text v uvozovkách není uzavřený: ukončete ho znakem \" na stejném řádku."};
// {3} is the header with its brackets, such as <cmath>, for functions of other headers than the
// one for input and output.
extern constexpr Words no_header{
    "{1}: the compiler does not know {2}, because #include {3} is missing: add it at the start of "
    "the program.",
    "{1}: překladač nezná {2}, protože chybí #include {3}: přidejte ho na začátek programu."};
// gets takes no size and so cannot know where the array ends; fgets gets it by sizeof s, which is
// right for an array but not for a pointer. fgets also keeps the line end in the text, gets did
// not.
extern constexpr Words c_only_gets{
    "{1}: C++ has no gets any more (nor has today's C), as it can write past the array: read a "
    "line with fgets(s, sizeof s, stdin).",
    "{1}: gets už v C++ není (ani v dnešním C), protože může zapisovat za konec pole: řádek "
    "načtěte pomocí fgets(s, sizeof s, stdin)."};
// {2} is the function and {3} the line where it is declared. Old C took an unknown name in a call
// for a function that returns int, so such a program may have built before; C++ has to know it
// first. Both remedies put a declaration above the call.
extern constexpr Words c_only_declaration{
    "{1}: this is allowed in C but not in C++: {2} is called here before its declaration, which "
    "comes on line {3}. Move the function above its first call, or declare it before, as its "
    "first line ending in ;.",
    "{1}: v C je to dovolené, v C++ ne: {2} se tu volá dřív, než je deklarovaná (to je až na "
    "řádku {3}). Přesuňte funkci nad její první volání, nebo ji předem deklarujte jejím prvním "
    "řádkem zakončeným středníkem."};
// {2} is the pointer's type, such as double *, so that the line reads (double *) malloc(...). C
// changes a void * into another pointer by itself, C++ asks for the cast.
extern constexpr Words c_only_void_pointer{
    "{1}: this is allowed in C but not in C++: the void * that malloc returns does not become {2} "
    "by itself. Write the type: ({2}) malloc(...).",
    "{1}: v C je to dovolené, v C++ ne: void *, které vrací malloc, se samo na {2} nezmění. "
    "Napište typ: ({2}) malloc(...)."};
// The header is fixed in the text, since printf, scanf and puts all come from it; other names go
// to no_header, which takes the header as a value.
extern constexpr Words no_stdio{
    "{1}: the compiler does not know {2}, because #include <cstdio> is missing: start the "
    "program with it (or with #include <stdio.h>).",
    "{1}: překladač nezná {2}, protože chybí #include <cstdio>: začněte jím program (nebo "
    "řádkem #include <stdio.h>)."};
// {3} is the compiler's own guess, hence "perhaps". Capitals are mentioned because Area and area
// are two names in C++.
extern constexpr Words misspelt{
    "{1}: the compiler does not know {2}. Perhaps you meant {3}: a name must be written the same "
    "way each time, capitals too.",
    "{1}: překladač nezná {2}. Možná jste mysleli {3}: název se musí psát pokaždé stejně, i s "
    "velkými a malými písmeny."};
// Without a guess the hint has two causes to offer, a missing declaration and a slip in the name.
// {2} is set into the example too, and the ; right after the placeholder belongs to the line to
// copy.
extern constexpr Words undeclared{
    "{1}: the compiler does not know {2}. Declare a variable before its first use, such as "
    "double {2};, and check its spelling.",
    "{1}: překladač nezná {2}. Proměnnou deklarujte před jejím prvním použitím, třeba "
    "double {2};, a zkontrolujte, jak je napsaná."};
// Main or mian would build as an ordinary function, and only when the program is linked does it
// show that nothing starts it. So the hint asks for the exact name.
extern constexpr Words no_main{
    "{1}: there is no function main, where every program starts: write int main(), in small "
    "letters, just so.",
    "{1}: chybí funkce main, kterou každý program začíná: napište int main(), malými písmeny, "
    "přesně takto."};
// scanf is given an address and trusts the format for what lies there. With %f it fills 4 bytes as
// a float, while a double has 8, so the variable holds a meaningless number.
extern constexpr Words percent_f_for_double{
    "{1}: %f in scanf reads a float, but the variable is a double: read a double with %lf, as "
    "scanf(\"%lf\", &a) does.",
    "{1}: %f ve scanf čte float, ale proměnná je double: double se čte pomocí %lf, jako "
    "scanf(\"%lf\", &a)."};
// Without the & scanf gets the variable's value and takes it for an address to store at. The
// example has %lf, for the doubles the exercise reads.
extern constexpr Words missing_ampersand{
    "{1}: scanf needs to know where to store the number: write & before the variable, as "
    "scanf(\"%lf\", &a) does.",
    "{1}: scanf potřebuje vědět, kam číslo uložit: před proměnnou napište &, jako "
    "scanf(\"%lf\", &a)."};
// In printf a float is turned into a double on its way in, so %f is right for both, unlike in
// scanf. %d would read the argument as an int and print some other number.
extern constexpr Words percent_d_for_double{
    "{1}: %d in printf prints an int, but the value is a double: print a double with %f.",
    "{1}: %d v printf vypisuje int, ale hodnota je double: double se vypisuje pomocí %f."};
// The opposite slip: no conversion takes place between the argument and the format, so an int
// printed with %f does not come out as its value with a .0 after it.
extern constexpr Words percent_f_for_int{
    "{1}: %f in printf prints a double, but the value is an int: print an int with %d.",
    "{1}: %f v printf vypisuje double, ale hodnota je int: int se vypisuje pomocí %d."};

} // namespace check::compile_hints
