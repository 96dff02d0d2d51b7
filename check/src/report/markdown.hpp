// The summary table and the feedback as Markdown (GitHub's flavour): for a
// CI job's summary ($GITHUB_STEP_SUMMARY) or a course's page.
#pragma once

#include "model/outcome.hpp"

#include <string>
#include <string_view>

namespace check {

// A learner's text as Markdown shows it, on one line: as shown_name() has
// it, each character that would start markup backslash-escaped, < > & as
// entities, each @ followed by a zero-width space (&#8203;), which GitHub
// shows as a plain @ and mentions no one with; fit for a table's cell or a
// heading.
std::string markdown_inline(std::string_view text);

// The text in a fenced code block: made visible as terminal_safe() has it
// (tab and line end kept), in a fence of backticks longer than any run of
// them in the text, so that no line of it can close the block.
std::string markdown_code_block(std::string_view text);

// A heading, the table (learner and a column a program, cells as cell()
// says them), the folders skipped, then the feedback of each learner with
// something to say, a heading and a code block each.
std::string report_markdown(const Report &report);

} // namespace check
