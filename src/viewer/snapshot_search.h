#pragma once
// Finding snapshots by their words: every word of the query must occur in the text, in any
// order, without regard to case (util/case_fold.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapkin {

// The query's words, folded, in the order typed; none for a query of blanks only.
std::vector<std::string> searchWords(std::string_view query);

// Where in `folded` (a folded text) the first word first occurs, when every word occurs.
std::optional<std::size_t> findAllWords(std::string_view folded,
                                        const std::vector<std::string>& words);

// The line of `text` that holds the folded text's bytes [at, at + length), with those
// characters put between the marks "»" and "«"; long lines are cut to about `width` characters
// around the word.
std::string markedLine(std::string_view text, std::string_view folded, std::size_t at,
                       std::size_t length, std::size_t width = 80);

} // namespace snapkin
