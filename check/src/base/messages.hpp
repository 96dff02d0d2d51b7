// The catalogue's names: each text a learner or an instructor reads, declared
// here and written, in English and Czech side by side with its notes, in
// messages_text.cpp, so that a changed sentence rebuilds that file alone.
#pragma once

#include "base/language.hpp"

namespace check::texts {

// --- progress and the end ---------------------------------------------------

extern const Counted checking;
// A text is Counted where a number changes the form of its words, and Words where none does. The
// type here must be the one the definition has, or the definition does not compile.
extern const Words building;
extern const Counted built;
extern const Counted ran;
extern const Words wine_prepared;
extern const Words learner_of;
extern const Words not_all_passed;

// --- the summary --------------------------------------------------------------

extern const Words learner_heading;
// One program's outcome in a few words, without the limit's value; the whole sentences, with their
// numbers, are among the texts on what a run did.
extern const Words cell_not_handed_in;
extern const Words cell_did_not_build;
extern const Words cell_no_compiler;
extern const Words cell_not_a_program;
extern const Words cell_passed;
extern const Words cell_passed_advice;
extern const Words cell_timed_out;
extern const Words cell_flooded;
extern const Words cell_memory;
extern const Words cell_processes;
extern const Words cell_files;
extern const Words cell_scratch;
extern const Words cell_scratch_files;
extern const Words cell_crashed;
extern const Words cell_failed;
// A fragment to set inside cell_failed and instructor_failed, so it is filled in before they are.
extern const Counted of_cases;
extern const Words cell_refused;
extern const Words skipped_hidden;
extern const Words skipped_link;

// The verdicts of one case, where the cells above are of a whole program. verdict_not_judged,
// further down, is one more of them.
extern const Words verdict_passed;
extern const Words verdict_failed;
extern const Words verdict_flooded;
extern const Words verdict_not_run;

// --- what a run did -------------------------------------------------------------

extern const Words standard_output;
// The two streams' names also fit as {2} of flooded, after "to" and "na".
extern const Words standard_error;
extern const Words could_not_start;
extern const Words library_missing;
// For a missing DLL whose name is not known; it takes no value, where library_missing takes the
// name.
extern const Words library_missing_unnamed;
extern const Words other_processor;
extern const Words start_blocked;
extern const Words ended_sandbox;
extern const Words flooded;
extern const Words waited_with_input_open;
extern const Words did_not_end;
extern const Words used_cpu;
// Three ways to say a crash: by the signal's name, by a phrase that describes it, and by the
// exception.
extern const Words crashed_signal;
extern const Words crashed_wine;
extern const Words crashed_exception;
// Phrases without a capital or a full stop, to stand inside a sentence such as "It crashed: {1}."
extern const Words signal_ill;
extern const Words signal_abrt;
extern const Words signal_fpe;
extern const Words signal_segv;
extern const Words memcheck_error;
extern const Words status_nonzero_expected;
extern const Words status_zero_expected;
extern const Words used_memory;
// {n} is the limit that was passed, not the number the program reached.
extern const Counted started_processes;
extern const Counted opened_files;
extern const Words wrote_to_folder;
extern const Words wrote_to_shm;
extern const Counted made_files;
extern const Words prompt_not_written;
extern const Words stderr_differs;
extern const Words stderr_not_empty;
extern const Words stdout_differs;
// Both labels end in a space, so the text that follows is joined without one.
extern const Words hint_label;
extern const Words advice_label;
extern const Words memcheck_report;
extern const Words no_input;
extern const Words listed_no_input;
extern const Words nothing;
// Three uses of a size: the whole of a text shown in part, a size by itself, and the part left
// out.
extern const Counted bytes_in_all;
extern const Counted bytes;
extern const Counted bytes_more;

// --- a difference, line by line -------------------------------------------------

extern const Words expected_label;
// The two sides of a difference, with no_line for a side that has no such line, and any_text and
// choice_of for places where the expected text leaves a choice.
extern const Words received_label;
extern const Words no_line;
extern const Words any_text;
extern const Words choice_of;
extern const Words line_column;
// Makes the opening words that hints such as no_line_end take as {1}.
extern const Words where_line;
extern const Words written_by;

// --- the feedback -----------------------------------------------------------------

extern const Words first_errors;
// The lines of the feedback carry their own indent: two spaces for a case, four for what belongs
// to that case.
extern const Words case_input;
extern const Words see_it_yourself;
extern const Counted same_difference;
extern const Words instructor_case;
extern const Words line_differs;
extern const Words line_number;
extern const Words also_failed;
extern const Words advice_for;
extern const Counted more_cases;
extern const Words see_it_in_sh;
// Stands in place of a command, for an input such as random_input describes.
extern const Words input_holds;
extern const Counted random_input;

// --- where a program is looked for ---------------------------------------------------

extern const Words not_found_held;
extern const Words folder_held;
extern const Words folder_held_nothing;
extern const Words handin_held;
extern const Words handin_held_nothing;
// held_more and and_last are the pieces of a list of names: the count of those left out, and the
// word before the last.
extern const Counted held_more;
extern const Words and_last;
extern const Words layouts_expected;
// For exactly two sources that define main; several_mains is for more, as Czech has a word for
// "both".
extern const Words two_mains;
extern const Words several_mains;
extern const Counted no_program_found;

// --- the JUnit XML ------------------------------------------------------------------

extern const Words suites_name;
extern const Words input_label;
extern const Words not_run_why;

// --- the Markdown report -------------------------------------------------------------

extern const Words markdown_title;
extern const Words markdown_feedback;
// --- Gradescope, PrairieLearn and VPL ---------------------------------------------

extern const Words platform_summary;
// The instructor's cases as one test, told apart by outcome: all passed, some failed, or not run
// at all.
extern const Words instructor_test;
extern const Words instructor_all_passed;
extern const Words instructor_failed;
extern const Words instructor_not_run;
extern const Words not_gradable;
extern const Words files_not_taken;
extern const Counted handins_found;

// --- how the programs ran -------------------------------------------------------------

extern const Words as_box_user;
// The clause for {1} of confined and confined_wine: whose rights the programs had.
extern const Words as_check_user;
// Reasons why there is no bubblewrap, set into the unconfined sentences and into refuse_unconfined
// as {1}. bwrap_windows, below, is another.
extern const Words bwrap_needs_linux;
extern const Words bwrap_missing;
extern const Words bwrap_fails;
extern const Words confined_wine;
extern const Words confined;
// These say what held and what did not where bubblewrap was absent. They differ by whether the
// runs had users and namespaces of their own, and each must promise no more than its own set-up
// gives.
extern const Words unconfined_box_users;
extern const Words unconfined;
extern const Words unconfined_box_users_namespaces;
extern const Words unconfined_namespaces;
extern const Words unconfined_windows;
extern const Words confined_short;
extern const Words limits_held_short;
extern const Words bwrap_windows;
// Follow the sentence on the box, together with either filter_on or filter_off.
extern const Words own_session_keyring;
extern const Words sandbox_session_keyring;
extern const Words filter_on;
extern const Words filter_off;
// The reasons that filter_off takes as {1}.
extern const Words filter_not_built;
extern const Words filter_refused;
extern const Words filter_needs_linux;
extern const Words refuse_unconfined;
// Failures while users and folders for the runs are got ready, or cleared after them.
extern const Words no_lock_folder;
extern const Words no_free_user;
extern const Words no_box_folder;
extern const Words not_removed;
extern const Words work_folder_busy;
extern const Words compiles_limited;

// Why the instructor's cases are not run as asked: the programs could read the file, or one run
// could leave a case's input for another.
extern const Words cases_readable_box_users;
extern const Words cases_not_apart;
extern const Words cases_readable_own_user;
extern const Words cases_readable_windows;

// --- files that are no program ---------------------------------------------------------

extern const Words linux_program;
// Fragments that start with "it is" and have no full stop. no_compiler_here and runtime_sizes,
// among them, are whole sentences.
extern const Words not_windows_program;
extern const Words windows_program;
extern const Words script;
extern const Words other_system;
extern const Words no_compiler_here;
extern const Words not_built_no_compiler;
extern const Words runtime_sizes;
extern const Words sixty_four_bit;
extern const Words other_machine;
extern const Words not_program;
extern const Words no_run_bit;

// --- files of a hand-in not taken ----------------------------------------------------

extern const Words refused_link_outside;
// Each reason has {1}, the path in the hand-in, and mostly tells the learner what to hand in
// instead.
extern const Words refused_broken_link;
extern const Words refused_link_to_folder;
extern const Words refused_hard_link;
extern const Words refused_not_a_file;
extern const Words refused_too_large;
extern const Words refused_unreadable;
// In refused_too_deep and refused_too_many {n} is the limit; in refused_more it is the number of
// files not listed.
extern const Counted refused_too_deep;
extern const Counted refused_too_many;
extern const Counted refused_more;

// --- compiles ----------------------------------------------------------------------------

extern const Words compile_timed_out;
extern const Words compiler_not_started;

// --- the command line and its errors ------------------------------------------------------

extern const Words about;
// The one-line form for a mistake on the command line; about opens the longer help.
extern const Words usage;
extern const Words help_help;
extern const Words help_lang;
extern const Words help_target;
extern const Words help_junit;
extern const Words help_json;
extern const Words help_gradescope;
extern const Words help_prairielearn;
extern const Words help_vpl;
extern const Words help_markdown;
extern const Words help_csv;
// A column heading of the CSV, kept beside the option that asks for the file.
extern const Words csv_total;
extern const Words help_html;
extern const Words help_cases;
extern const Words help_cases_visibility;
extern const Words help_points;
extern const Words help_partial;
extern const Words help_timeout;
extern const Words help_cpu_time;
extern const Words help_memory;
extern const Words help_processes;
extern const Words help_output;
extern const Words help_open_files;
extern const Words help_scratch;
extern const Words help_scratch_files;
extern const Words help_shm;
// Added after a limit's sentence, so those sentences name no default themselves.
extern const Words help_default;
extern const Words help_list;
extern const Words help_timings;
extern const Words help_cases_not_apart;
extern const Words help_unconfined;
extern const Words help_compile_timeout;
extern const Words help_jobs;
extern const Words help_work;
extern const Words help_table;
extern const Words help_folder;
extern const Words label_usage;
extern const Words label_options;
extern const Words label_options_heading;
extern const Words label_instructor_heading;
extern const Words help_verbose;
extern const Words label_positionals;
extern const Words label_required;
// The words that stand for an option's value in the help; the option's sentence refers to the
// value by the same word.
extern const Words type_seconds;
extern const Words type_file;
extern const Words type_folder;
extern const Words type_number;
// These follow the name of an option, which is why they begin with a verb in small letters.
extern const Words not_positive;
extern const Words not_whole;
extern const Words not_one_of;
extern const Words unexpected;
extern const Words no_folder;
extern const Words drag_a_folder;
extern const Words press_enter;
extern const Words bad_command_line;
extern const Words not_a_folder;
extern const Words cannot_write;
extern const Words bad_points;
extern const Words one_handin_only;
extern const Words no_report_folder;
extern const Words json_error;
extern const Words cases_file_fault;
// The frame for the table's mistakes: the sentences after it, from table_unknown_field to
// table_case_lacks_field, go in as its {3}.
extern const Words table_fault;
extern const Words table_unknown_field;
extern const Words table_unknown_shape;
extern const Words table_duplicate_case;
extern const Words table_case_of_table;
extern const Words table_field_no_case_gives;
extern const Words table_case_lacks_field;
extern const Words cannot_read_table;
// The tools a target needs: not installed, installed but not able to build, and the check's own
// helper missing.
extern const Words needs_compiler;
extern const Words compiler_broken;
extern const Words runner_missing;
extern const Words needs_wine;

// The counterpart of wine_prepared: the prefix was taken over, not made anew.
extern const Words wine_kept;
extern const Words help_wine_cache;

extern const Words html_title;
extern const Counted html_learners;
extern const Words html_grid_heading;
extern const Words html_grid_help;
// Parts of the grid's cells and rows; html_of joins a part and its whole.
extern const Words html_points;
extern const Words html_passed_row;
extern const Words html_of;
extern const Words html_mistakes_heading;
extern const Words html_mistakes_help;
extern const Words html_mistakes_learners;
extern const Words html_mistakes_hint;
extern const Words html_no_mistakes;
extern const Words html_notes_heading;

// --- a case the platform's slowness kept from being judged ------------------------

extern const Words verdict_not_judged;
// Two texts for the same verdict, by which library read the long number slowly.
extern const Words not_judged_case;
extern const Words not_judged_own_scanf;

// --- paths, arguments and the console ------------------------------------------

extern const Words unpack_whole_zip;
// Mistakes in how a folder was given, each answered with what to type or drag instead.
extern const Words path_split_at_spaces;
extern const Words backslash_before_quote;
extern const Words file_not_folder;

} // namespace check::texts

namespace check::hints {

extern const Words no_line_end;
extern const Words prompt_no_line_end;
// Where a name ends in _at, the text takes two values more than the one without it: the line of
// the call and the call itself.
extern const Words no_line_end_at;
extern const Words prompt_no_line_end_at;
extern const Words space_for_tab;
extern const Words tab_too_few;
extern const Words space_for_tab_at;
extern const Words tab_too_few_at;
extern const Words decimal_comma;
extern const Words prompt_only_on_terminal;
extern const Words past_ascii;
extern const Words waits_for_key;
extern const Words pause;
extern const Words wrote_to_stderr;
extern const Words exit_status;

// Advice for a program that passes. waits_for_key, above, serves as a hint and as advice.
extern const Words unset_value;
extern const Words prompt_not_flushed;

} // namespace check::hints

namespace check::compile_hints {

// Builds the {1} that the hints below open with; explained is the heading over them. Neither has
// an id in build_hint_words.
extern const Words place_line;
extern const Words explained;
extern const Words vs_header;
extern const Words windows_header;
extern const Words windows_function;
extern const Words windows_api;
extern const Words void_main;
extern const Words missing_semicolon;
// Three texts for one mistake, by how much is known of the place: nothing more, a line to search
// from, or the block itself.
extern const Words missing_brace;
extern const Words missing_brace_in;
extern const Words missing_brace_after;
extern const Words semicolon_after_if;
extern const Words for_semicolons;
extern const Words comment_end;
extern const Words empty_character;
extern const Words not_a_function;
extern const Words declared_twice;
extern const Words declaration_cut;
extern const Words declaration_differs;
extern const Words return_value;
extern const Words void_return_value;
extern const Words split_operator;
// Too many closing braces: this one ends a function early, and brace_closes_nothing stands where
// no function is open any more.
extern const Words extra_brace;
extern const Words brace_closes_nothing;
extern const Words missing_paren;
extern const Words extra_paren;
extern const Words missing_operand;
extern const Words missing_before;
extern const Words lone_word;
extern const Words after_string;
extern const Words outside_quotes;
// The first names the line of an if above the else; else_alone is for a function with no if before
// it.
extern const Words else_without_if;
extern const Words else_alone;
extern const Words else_condition;
extern const Words condition_closed;
extern const Words condition_parens;
extern const Words power_operator;
extern const Words comma_before_ampersand;
extern const Words assign_for_compare;
extern const Words not_a_variable;
extern const Words too_few_arguments;
extern const Words too_many_arguments;
extern const Words stray_character;
extern const Words missing_quote;
extern const Words no_header;
// The c_only texts are for programs that are C and were built as C++.
extern const Words c_only_gets;
extern const Words c_only_declaration;
extern const Words c_only_void_pointer;
extern const Words no_stdio;
// For an unknown name with a likely meaning; undeclared is for one without.
extern const Words misspelt;
extern const Words undeclared;
extern const Words no_main;
// The last four are about a format and its argument that do not agree: two for scanf, two for
// printf.
extern const Words percent_f_for_double;
extern const Words missing_ampersand;
extern const Words percent_d_for_double;
extern const Words percent_f_for_int;

} // namespace check::compile_hints

namespace check {

// The words of a hint or a piece of advice by its id; nullptr for an id
// that is none of the catalogue's.
const Words *hint_words(std::string_view id);
// Their words where the call that wrote the line is known; nullptr for a
// hint that has none.
const Words *hint_words_at(std::string_view id);
// Knows the ids of advice alone: a hint's id such as pause gives nullptr here.
const Words *advice_words(std::string_view id);
// The id is the constant's own name in compile_hints, such as "void_main"; place_line and
// explained are not found.
const Words *build_hint_words(std::string_view id);

} // namespace check
