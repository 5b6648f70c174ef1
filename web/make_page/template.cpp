// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "template.h"

#include <stdexcept>

namespace page {

// One pass from left to right: what a directive returns is appended as it is, so braces in it are
// not expanded again.
std::string Expand(const std::string &text, const Directives &directives)
{
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find("{{", pos);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find("}}", open);
        if (close == std::string::npos)
            throw std::runtime_error("a directive without its }}: " + text.substr(open, 40));
        out.append(text, pos, open - pos);
        const std::string inside = text.substr(open + 2, close - open - 2);
        // Only the first blank splits: "a b c" gives the word "a" and the argument "b c". Without
        // a blank the argument is empty.
        const std::size_t blank = inside.find(' ');
        const std::string word = inside.substr(0, blank);
        const auto directive = directives.find(word);
        if (directive == directives.end())
            throw std::runtime_error("unknown directive {{" + inside + "}}");
        out += directive->second(blank == std::string::npos ? "" : inside.substr(blank + 1));
        // In "x{{a b}}y", open is 1 and close 6, so reading resumes at 8, the "y".
        pos = close + 2;
    }
    return out + text.substr(pos);
}

}  // namespace page
