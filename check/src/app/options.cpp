/*
 * Turns the command line into an Options value, or ends the process with status 2 and a reason on
 * standard error. read_options settles the language first, so that the parser, its validators and
 * the later checks can word their errors in it. It then declares the options, many of them from
 * the report and limit rows, and lets CLI11 write into the fields of one Options object. What
 * needs several options at once, the table or the disk is left to check_options, which runs after
 * the parse. Limits sit in an array whose positions match limit_rows(), and asked_limit finds them
 * by name.
 */
#include "app/options.hpp"

#include "app/reports.hpp"
#include "base/files.hpp"
#include "base/messages.hpp"
#include "base/text.hpp"
#include "report/gradescope.hpp"
#include "report/score.hpp"
#include "table/case_table.hpp"
#include "table/profile.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace check {
namespace fs = std::filesystem;
namespace {

// A number greater than 0, whole where it counts something, or a plain
// sentence on why not.
CLI::Validator positive(Language language, bool whole)
{
    // CLI11 takes an empty string from a validator as success and any other as the error to show.
    return CLI::Validator(
        [language, whole](std::string &value) -> std::string {
            char *end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            const bool is_whole = value.find_first_not_of("0123456789") == std::string::npos;
            // strtod has to stop at the terminator, so "5s" is refused although it starts with a
            // 5, and an empty value is refused because nothing was read. Comparing with > also
            // refuses "nan". With whole set, "2.5", "1e3" and "+4" fail too, as they hold more
            // than digits.
            if (end != value.c_str() && *end == '\0' && number > 0 && (!whole || is_whole)) {
                return "";
            }
            return say(language, whole ? texts::not_whole : texts::not_positive, {value});
        },
        "");
}

// One of the names, or a plain sentence on why not.
CLI::Validator one_of(Language language, const std::vector<std::string> &names)
{
    // The names are captured by value: the validator runs during the parse, when a list written in
    // the call itself, such as {"cs", "en"}, is already gone.
    return CLI::Validator(
        [language, names](std::string &value) -> std::string {
            if (std::find(names.begin(), names.end(), value) != names.end()) {
                return "";
            }
            std::string choices;
            for (const auto &name : names) {
                choices += (choices.empty() ? "" : " | ") + name;
            }
            return say(language, texts::not_one_of, {choices, value});
        },
        "");
}

// CLI11's help with its columns lined up by characters, not bytes: a Czech
// letter may take two.
class Help : public CLI::Formatter {
  public:
    std::string make_option(const CLI::Option *option, bool is_positional) const override
    {
        const std::string name =
            "  " + make_option_name(option, is_positional) + make_option_opts(option);
        const std::size_t width = get_column_width();
        const std::size_t shown = shown_width(name);
        std::string out = name;
        // A name that fills the column or overruns it gets its description on the next line. The
        // test also guards the subtraction below: both widths are unsigned, and width - shown
        // would wrap round to a huge count.
        if (shown >= width) {
            out += "\n" + std::string(width, ' ');
        }
        else {
            out.append(width - shown, ' ');
        }
        for (const char c : make_option_desc(option)) {
            out += c;
            // The lines after the first are indented by the full column, so that they start under
            // the first.
            if (c == '\n') {
                out.append(width, ' ');
            }
        }
        return out + "\n";
    }
};

// std::exit does not unwind the stack, so the callers' local objects are not destroyed. Being
// noreturn, it lets a caller go on after the call as if the problem were ruled out.
[[noreturn]] void bad_usage(Language language, const std::string &problem)
{
    std::cerr << "learner_check: " << problem << "\n" << say(language, texts::usage) << "\n";
    std::exit(2);
}

// The language asked for with --lang, read before the rest of the command
// line so that its errors are in it too; else the environment's.
Language language_asked(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        std::string_view name;
        // The bound matters when --lang is the last word: argv[argc] is null, and a string_view
        // cannot be made from it.
        if (word == "--lang" && i + 1 < argc) {
            name = argv[i + 1];
        }
        else if (word.substr(0, 7) == "--lang=") {
            name = word.substr(7);
        }
        // The first --lang with a known name decides. One with an unknown name is passed over here
        // and refused later by the option's own check, so that error too has a language to be
        // written in.
        if (const auto language = language_named(name)) {
            return *language;
        }
    }
    return default_language();
}

// The reports it writes, the instructor's cases and the points.
void add_report_options(CLI::App &app, Options &o, std::string &points, Language language)
{
    const auto says = [language](const Words &words) { return say(language, words); };
    for (const auto &row : report_rows()) {
        // A row has either a file member or a flag member, and the pointer that is set tells CLI11
        // which field of o to fill.
        if (row.file != nullptr) {
            app.add_option(row.option, o.*row.file, says(*row.help))
                ->type_name(says(texts::type_file));
        }
        else {
            app.add_flag(row.option, o.*row.flag, says(*row.help));
        }
    }
    app.add_option("--cases", o.cases, says(texts::help_cases))->type_name(says(texts::type_file));
    std::string visibilities;
    for (const auto &name : gradescope_visibilities()) {
        visibilities += (visibilities.empty() ? "" : "|") + name;
    }
    app.add_option("--cases-visibility", o.cases_visibility, says(texts::help_cases_visibility))
        ->type_name(visibilities)
        ->check(one_of(language, gradescope_visibilities()));
    app.add_flag("--cases-not-kept-apart", o.cases_not_apart, says(texts::help_cases_not_apart));
    // The list stays plain text until check_options, because the names it may use come from the
    // table, and --table may stand later on the command line.
    app.add_option("--points", points, says(texts::help_points))->type_name("PROGRAM=N,...");
    app.add_flag("--partial", o.partial, says(texts::help_partial));
}

// A default as --help shows it: "256", "0.5".
std::string number_text(double value)
{
    // A stream drops the trailing zeros that std::to_string would write, as in "256.000000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// The place of a limit's row, which is also its place in Options::limits. An unknown name is a
// mistake in the calling code, not on the command line, so it throws a logic_error, which
// read_options does not catch.
std::size_t limit_index(std::string_view name)
{
    const LimitRow *row = limit_named(name);
    if (row == nullptr) {
        throw std::logic_error("no limit " + std::string(name));
    }
    // Subtracting is valid only while limit_named returns a pointer into limit_rows() itself, not
    // to a copy of a row.
    return static_cast<std::size_t>(row - limit_rows().data());
}

// The limits of each run, each with its default, from their rows.
void add_limit_options(CLI::App &app, Options &o, Language language)
{
    // The lookup below uses at, which throws for a unit that has no entry here; a new unit on a
    // row with an option needs one.
    const std::map<Unit, std::string> types{{Unit::seconds, say(language, texts::type_seconds)},
                                            {Unit::count, say(language, texts::type_number)},
                                            {Unit::kib, "KIB"},
                                            {Unit::mib, "MIB"}};
    for (std::size_t i = 0; i < limit_count; ++i) {
        const LimitRow &row = limit_rows().at(i);
        // Such a row cannot be set from the command line, and its place in o.limits keeps the
        // default.
        if (row.option == nullptr) {
            continue;
        }
        std::string help = say(language, *row.help);
        if (row.fallback > 0) {
            help +=
                say(language, texts::help_default, {number(language, number_text(row.fallback))});
        }
        app.add_option(row.option, o.limits.at(i), help)
            ->type_name(types.at(row.unit))
            ->check(positive(language, row.whole));
    }
}

// What the parser cannot see alone: the points list, one hand-in for the
// platforms that grade one, the folders of the reports and the hand-ins.
void check_options(Options &o, const std::string &points, Language language)
{
    const auto says = [language](const Words &words) { return say(language, words); };
    if (!points.empty()) {
        // The programs the table names, and the instructor's cases.
        std::vector<std::string> names;
        try {
            names = table_program_names(o.table, language);
        }
        catch (const std::runtime_error &e) {
            bad_usage(language, e.what());
        }
        names.emplace_back("instructor");
        const auto list = parse_points(points, names);
        // A column above 0 is where in the text the list went wrong; 0 means that it was read.
        if (list.column > 0) {
            std::string listed;
            for (const auto &name : names) {
                listed += (listed.empty() ? "" : ", ") + name;
            }
            bad_usage(language, say(language, texts::bad_points,
                                    {std::to_string(list.column), points, listed}));
        }
        o.points = list.points;
    }
    // The reports for one hand-in's platform take one folder.
    if (one_handin_asked(o) && o.folders.size() > 1) {
        bad_usage(language, says(texts::one_handin_only));
    }
    // A report that could not be written is found before any work.
    for (const auto &row : report_rows()) {
        if (row.file == nullptr) {
            continue;
        }
        const std::string &report = o.*row.file;
        std::error_code error;
        // The path is made absolute first because a bare "report.xml" has an empty parent, which
        // is no directory; made absolute, its parent is the current folder. An option that was not
        // given is empty and passes the test below.
        const fs::path folder = fs::absolute(path_of(report), error).parent_path();
        if (!report.empty() && !fs::is_directory(folder, error)) {
            bad_usage(language, say(language, texts::no_report_folder, {report}));
        }
    }
    // A learner's slip with a folder gets what to do instead, not the usage.
    if (const auto slip = folder_slip(o.folders, language)) {
        std::cerr << "learner_check: " << *slip << "\n";
        std::exit(2);
    }
    // folder_slip has to be asked before this loop, which would stop at the same folder with the
    // general message and the usage. After the loop, folder_paths has one path for each entry of
    // folders, in the same order.
    for (const auto &folder : o.folders) {
        std::error_code error;
        if (!fs::is_directory(path_of(folder), error)) {
            bad_usage(language, say(language, texts::not_a_folder, {folder}));
        }
        o.folder_paths.push_back(path_of(folder));
    }
}

} // namespace

// Finds the first word that is no folder and tries three explanations in turn; the first that fits
// is returned. None comes back both when every word is a folder and when no explanation fits, so
// the caller still has to test the folders.
std::optional<std::string> folder_slip(const std::vector<std::string> &folders, Language language)
{
    std::error_code error;
    const auto is_folder = [&error](const std::string &text) {
        return fs::is_directory(path_of(text), error);
    };
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string &word = folders[i];
        if (is_folder(word)) {
            continue;
        }
        // Windows' rules make the \" of "C:\x\" a quote: C:\x" arrives, with
        // all that came after it on the line.
        const std::size_t quote = word.find('"');
        // With C:\x" --verbose as one word, the quote is at 4 and the four characters before it,
        // C:\x, are tried as a folder. A quote at 0 leaves nothing to try.
        if (quote != std::string::npos && quote > 0 && is_folder(word.substr(0, quote))) {
            return say(language, texts::backslash_before_quote, {word.substr(0, quote)});
        }
        // A path the shell split at its spaces: the next words make it again.
        std::string joined = word;
        // For the words My, Home and Work the tries are "My Home", then "My Home Work", and the
        // first that exists is named. Files count as well as folders.
        for (std::size_t next = i + 1; next < folders.size(); ++next) {
            joined += " " + folders[next];
            if (fs::exists(path_of(joined), error)) {
                return say(language, texts::path_split_at_spaces, {joined});
            }
        }
        if (fs::is_regular_file(path_of(word), error)) {
            return say(language, texts::file_not_folder, {word});
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The reference leads into o.limits, so assigning to it changes the limit, in the option's unit
// and without the parser's validators.
double &asked_limit(Options &o, std::string_view name) { return o.limits.at(limit_index(name)); }

double asked_limit(const Options &o, std::string_view name)
{
    return o.limits.at(limit_index(name));
}

std::optional<Options> read_options(int argc, char **argv)
{
    const Language language = language_asked(argc, argv);
    const auto says = [language](const Words &words) { return say(language, words); };
    Options o;
    o.language = language;
    CLI::App app{says(texts::about), "learner_check"};
    app.formatter(std::make_shared<Help>());
    // These defaults reach only options added after the call, so the order of the calls below
    // decides the heading an option is listed under.
    app.option_defaults()->group(says(texts::label_options_heading));
    for (const auto &[label, words] :
         {std::pair{"Usage", &texts::label_usage}, std::pair{"OPTIONS", &texts::label_options},
          std::pair{"Options", &texts::label_options_heading},
          std::pair{"Positionals", &texts::label_positionals},
          std::pair{"REQUIRED", &texts::label_required}}) {
        // The left names are the keys CLI11 looks its labels up by, so they stay in English. The
        // labels are kept in the formatter, which is why Help is installed before them.
        app.get_formatter()->label(label, says(*words));
    }
    app.set_help_flag("-h,--help", says(texts::help_help));
    // Unknown words are kept instead of raising CLI11's own error, so that the test after the
    // parse can name the first of them in the chosen language.
    app.allow_extras();
    const std::string seconds = says(texts::type_seconds);
    const std::string n = says(texts::type_number);
    // language_asked has read the value already; declaring the option makes the parser accept it,
    // show it in the help and refuse other names.
    app.add_option("--lang", o.lang, says(texts::help_lang))
        ->type_name("cs|en")
        ->check(one_of(language, {"cs", "en"}));
    std::vector<std::string> names;
    std::string targets;
    for (const auto &profile : profiles()) {
        names.push_back(profile.name);
        targets += (targets.empty() ? "" : "|") + profile.name;
    }
    app.add_flag("--verbose", o.verbose, says(texts::help_verbose));
    // The rest are the instructor's, under their own heading.
    app.option_defaults()->group(says(texts::label_instructor_heading));
    app.add_option("--target", o.target, says(texts::help_target))
        ->type_name(targets)
        ->check(one_of(language, names));
    // CLI11 holds references to this string and to the fields of o and writes them during the
    // parse, so both must stay alive and in place until then.
    std::string points;
    add_report_options(app, o, points, language);
    add_limit_options(app, o, language);
    app.add_flag("--unconfined", o.unconfined, says(texts::help_unconfined));
    app.add_option("--compile-timeout", o.compile_timeout, says(texts::help_compile_timeout))
        ->type_name(seconds)
        ->check(positive(language, false));
    app.add_option("--jobs", o.jobs, says(texts::help_jobs))
        ->type_name(n)
        ->check(positive(language, true));
    app.add_option("--work", o.work, says(texts::help_work))->type_name(says(texts::type_folder));
    app.add_option("--wine-cache", o.wine_cache, says(texts::help_wine_cache))
        ->type_name(says(texts::type_folder));
    app.add_option("--table", o.table, says(texts::help_table))->type_name(says(texts::type_file));
    app.add_option("--timings", o.timings, says(texts::help_timings))
        ->type_name(says(texts::type_file));
    app.add_option("--list", o.list, says(texts::help_list))
        ->type_name("verdicts|limits")
        ->check(one_of(language, {"verdicts", "limits"}));
    app.add_option(says(texts::type_folder), o.folders, says(texts::help_folder))->type_name("");
    try {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp &) {
        // The help goes to standard output and the function returns, so the caller decides how the
        // program ends.
        std::cout << app.help();
        return std::nullopt;
    }
    catch (const CLI::ValidationError &e) {
        // "--jobs: " and the validator's own sentence.
        bad_usage(language, e.what());
    }
    catch (const CLI::ParseError &e) {
        // The two handlers above must come first, since their exceptions derive from ParseError
        // and would be caught here. CLI11's own message is set inside a sentence of the chosen
        // language.
        bad_usage(language, say(language, texts::bad_command_line, {e.what()}));
    }
    if (!app.remaining().empty()) {
        bad_usage(language, say(language, texts::unexpected, {app.remaining().front()}));
    }
    // Folders may be missing only with --list, which prints and ends.
    if (o.folders.empty() && o.list.empty()) {
        bad_usage(language, says(texts::no_folder));
    }
    check_options(o, points, language);
    // 0 can only mean that --jobs was not given, as its validator refuses a typed 0.
    // hardware_concurrency may return 0 where it cannot tell, and max turns that into one job.
    if (o.jobs == 0) {
        o.jobs = std::max(1U, std::thread::hardware_concurrency());
    }
    return o;
}

} // namespace check
