// The hints that name a mistake's shape, and the advice, in English and
// Czech side by side. Each is given only where the difference has its
// shape (text.cpp, judge.cpp).
#pragma once

#include "language.hpp"

namespace check::hints {

// {1}: where, "Line 2, the second area line".
inline constexpr Words no_line_end{"{1} has no end of line: end its format with \\n.",
                                   "{1} nemá konec řádku: ukončete jeho formát \\n."};
// Kept apart from no_line_end because the remedy differs: a prompt has no values to format, so
// puts can print it and end the line by itself.
inline constexpr Words prompt_no_line_end{
    "{1} has no end of line: puts adds one, printf does not, so write the prompt with puts or "
    "end it with \\n.",
    "{1} nemá konec řádku: puts ho přidá, printf ne, proto výzvu vypište pomocí puts, nebo ji "
    "ukončete \\n."};
// The doubled backslash puts \t before the learner as two characters to type, not as a tab they
// could not see.
inline constexpr Words space_for_tab{"{1}: a space where a tab belongs, write \\t there.",
                                     "{1}: mezera tam, kam patří tabulátor, napište tam \\t."};
// For a gap that is there but short, as one tab where the format has two; a space in a tab's place
// is space_for_tab's.
inline constexpr Words tab_too_few{"{1}: one tab too few, the format has \\t there.",
                                   "{1}: o jeden tabulátor méně, formát tam má \\t."};
// For a value that is right but printed to another length, such as 2.5 or 2.500 for a side that
// should read 2.50.
inline constexpr Words wrong_decimals{
    "{1}: the wrong number of decimals: the sides take two (%.2f), the area three (%.3f).",
    "{1}: špatný počet desetinných míst: strany mají dvě (%.2f), obsah tři (%.3f)."};
// Such as 2,50 for 2.50. A C program starts in the "C" locale, where printf writes a full stop, so
// a comma comes from a setlocale call or from the program's own rewriting.
inline constexpr Words decimal_comma{
    "{1}: a decimal comma. printf writes numbers with a full stop: print them as they are.",
    "{1}: desetinná čárka. printf píše čísla s desetinnou tečkou: vypište je tak, jak jsou."};
// Such as 3.00 before 2.00 where a is 2 and b is 3: both numbers are right and only the order of
// printf's arguments is wrong.
inline constexpr Words sides_swapped{"{1}: the sides are swapped: pass a first, then b.",
                                     "{1}: strany jsou prohozené: předejte nejdřív a, potom b."};
// isatty is false for a file or a pipe, so a prompt printed only when it is true shows up when the
// learner tries the program by hand and is missing here. The text has to say this, or the learner
// cannot reproduce the failure.
inline constexpr Words prompt_only_on_terminal{
    "The prompt is missing. Here the input is a file, not a keyboard: a program that writes the "
    "prompt only to a console (isatty) writes nothing. Write it always, with puts.",
    "Chybí výzva. Tady je vstupem soubor, ne klávesnice: program, který vypisuje výzvu jen do "
    "konzole (isatty), nevypíše nic. Vypisujte ji vždy, pomocí puts."};
// {1}: the line's number.
inline constexpr Words past_ascii{
    "Line {1} has letters outside plain ASCII: diacritics, or text in a code page such as "
    "Windows-1250. The exercise's texts are without diacritics, such as \"Zadej strany "
    "obdelnika:\".",
    "Řádek {1} má znaky mimo čisté ASCII: diakritiku, nebo text v kódové stránce, třeba "
    "Windows-1250. Texty cvičení jsou bez diakritiky, třeba \"Zadej strany obdelnika:\"."};
// judge gives this to a run that reached its time limit with its input still open, unless the
// output shows cmd's pause prompt. All it knows is that the program waits, so the text names three
// likely calls.
inline constexpr Words waits_for_key{
    "It waits for a key at its end (system(\"pause\"), getchar() or getch()): the check cannot "
    "press one. A program run in a console window needs no such wait: end main with return 0.",
    "Na konci čeká na klávesu (system(\"pause\"), getchar() nebo getch()): kontrola žádnou "
    "stisknout nemůže. Program spuštěný v okně konzole takové čekání nepotřebuje: ukončete main "
    "příkazem return 0."};
// judge gives this in two cases: the output of a run that timed out with its input open shows the
// pause prompt, or the first line on standard error has the word pause in it, as when a shell does
// not know the command. The text must fit both, so it speaks of the wait and of Windows.
inline constexpr Words pause{
    "system(\"pause\") waits for a key, and only Windows has it: the check cannot press one, and "
    "a program run in a console window needs no such wait. Leave it out.",
    "system(\"pause\") čeká na klávesu a má ho jen Windows: kontrola žádnou stisknout nemůže a "
    "program spuštěný v okně konzole takové čekání nepotřebuje. Vynechte ho."};
// {1}: the first line written to standard error.
inline constexpr Words wrote_to_stderr{
    "The program wrote to standard error: \"{1}\". The exercise writes only to standard output, "
    "with printf and puts.",
    "Program zapsal na standardní chybový výstup: \"{1}\". Cvičení píše jen na standardní "
    "výstup, pomocí printf a puts."};
// {1}: the status.
inline constexpr Words exit_status{
    "main ended with status {1}: end it with return 0.",
    "funkce main skončila s kódem {1}: ukončete ji příkazem return 0."};

// Advice: where a program passes, but could be better.
inline constexpr Words unset_value{
    "memcheck saw the program use a value that was never set: a side that scanf did not store. "
    "Give a and b a starting value, such as 0.",
    "memcheck viděl, že program použil hodnotu, která nikdy nebyla nastavena: stranu, kterou "
    "scanf neuložil. Dejte proměnným a a b počáteční hodnotu, třeba 0."};
// Output to a pipe or a file is normally buffered in full, so the prompt stays in the program's
// memory while scanf waits; at a console the same program looks right. In learner mode judge gives
// this as advice for a case whose advice is "prompt"; elsewhere the same finding fails the case.
inline constexpr Words prompt_not_flushed{
    "The prompt was not there yet while the program waited for input (its output was a pipe or "
    "a file, not a console): call fflush(stdout) after the prompt, so it shows before scanf "
    "waits.",
    "Výzva ještě nebyla vypsaná, když program čekal na vstup (jeho výstup byla roura nebo "
    "soubor, ne konzole): po výzvě zavolejte fflush(stdout), aby se ukázala dřív, než scanf "
    "začne čekat."};

} // namespace check::hints
