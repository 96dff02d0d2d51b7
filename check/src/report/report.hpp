// The summary table, the feedback and the JUnit XML, each drawn from the
// one model of outcome.hpp, with the words they share: for a caller that
// uses several.
#pragma once

#include "report/feedback.hpp"
#include "report/junit.hpp"
#include "report/summary.hpp"
#include "report/words.hpp"
