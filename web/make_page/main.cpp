// SPDX-FileCopyrightText: 2026 Dorvask developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the page's files from the two window models, so that no caption,
// list, default or message is written a second time for the page: its
// HTML (the window as it first shows, but for the numbers, which follow
// the reader's language and come from the core at start), its style sheet
// (the light and the dark scheme, with the readable colours worked out by
// the desktop's own rules), its web app manifest, the contract that the
// page's script shares with the models, and the list of characters that
// its fonts are cut down to.
//
// Usage: make_page TEMPLATES OUTPUT [--floor FILE] [--contract FILE]
//   TEMPLATES holds index.html.in and dorvask.css.in; OUTPUT gets
//   index.html, dorvask.css, manifest.webmanifest, glyphs.txt (what the
//   page's fonts are cut down to) and glyphs-numbers.txt (what the given
//   value's face is cut down to). --floor
//   also writes FILE: the same controls, their numbers filled in, and no
//   script, against which the start-up benchmark measures the page;
//   --contract the contract as JSON, for the page's tests.

#include "contract_json.h"
#include "glyphs.h"
#include "manifest.h"
#include "page.h"
#include "utf8.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char *argv[])
{
    std::map<std::string, std::string> options;
    bool usable = argc >= 3 && (argc - 3) % 2 == 0;
    for (int i = 3; usable && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        usable = option == "--floor" || option == "--contract";
        options[option] = argv[i + 1];
    }
    if (!usable) {
        std::cerr << "usage: make_page TEMPLATES OUTPUT [--floor FILE] [--contract FILE]\n";
        return 2;
    }
    try {
        const std::string templates = argv[1];
        const std::string output = argv[2];
        const std::string html = readFile(templates + "/index.html.in");
        const page::Page page(false);
        writeFile(output + "/index.html", page.expand(html));
        writeFile(output + "/dorvask.css", page.expand(readFile(templates + "/dorvask.css.in")));
        writeFile(output + "/manifest.webmanifest", page::Manifest());
        for (const auto &[file, glyphs] : {std::pair{"/glyphs.txt", page::Glyphs()},
                                           std::pair{"/glyphs-numbers.txt", page::NumberGlyphs()}}) {
            std::string text;
            for (char32_t c : glyphs)
                text += dorvask::ToUtf8(dorvask::Text(1, static_cast<char16_t>(c)));
            writeFile(output + file, text + "\n");
        }
        if (options.count("--floor"))
            writeFile(options["--floor"], page::Page(true).expand(html));
        if (options.count("--contract"))
            writeFile(options["--contract"], page::ContractJson() + "\n");
    } catch (const std::exception &e) {
        std::cerr << "make_page: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
