// The game-code check's parser: a worker that the check's driver starts and
// feeds one job a line on its standard input, answering each with "ok" or
// "failed <why>" on its standard output once the job's file is written.
//
//   roots <folder>...                                       (first, once): the reported folders
//   facts <out.json> <pch or -> <source> <arguments>        a translation unit's facts
//   pch <out.json> <pch out> <header> <arguments>           a header's facts, kept as a precompiled header
//   lex <out.json> - <file> <arguments>                     the tokens of one file, its includes left out
//
// Fields are separated by tabs, arguments by the unit separator (0x1F).
// One worker parses one unit at a time, so that the driver decides how many
// run beside the build.

#include "facts.hpp"
#include "json_text.hpp"
#include "cursors.hpp"

#include <clang-c/Index.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

bool write_file(const std::string& path, const std::string& text) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

struct Job {
    std::string kind, out, pch, file;
    std::vector<std::string> arguments;
};

// The tokens of a file, comments left out: [kind, spelling, line], the
// kind one of p(unctuation), k(eyword), i(dentifier), l(iteral).
std::string tokens_of(CXTranslationUnit unit, const std::string& path) {
    CXFile file = clang_getFile(unit, path.c_str());
    size_t size = 0;
    if (!file || !clang_getFileContents(unit, file, &size))
        return "[]";
    const CXSourceRange whole = clang_getRange(clang_getLocationForOffset(unit, file, 0),
                                               clang_getLocationForOffset(unit, file, static_cast<unsigned>(size)));
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(unit, whole, &tokens, &count);
    gamecheck::JsonRow rows;
    static const char kinds[] = {'p', 'k', 'i', 'l', 'c'};
    for (unsigned i = 0; i < count; ++i) {
        const CXTokenKind kind = clang_getTokenKind(tokens[i]);
        if (kind == CXToken_Comment)
            continue;
        unsigned line = 0;
        clang_getFileLocation(clang_getTokenLocation(unit, tokens[i]), nullptr, &line, nullptr, nullptr);
        rows.raw(gamecheck::JsonRow()
                     .text(std::string(1, kinds[kind]))
                     .text(gamecheck::take(clang_getTokenSpelling(unit, tokens[i])))
                     .number(line)
                     .done());
    }
    clang_disposeTokens(unit, tokens, count);
    return rows.done();
}

std::string run(CXIndex index, const gamecheck::Roots& roots, const Job& job) {
    std::vector<std::string> arguments = job.arguments;
    arguments.insert(arguments.begin(), {"-w", "-Wno-everything"});
    unsigned options = CXTranslationUnit_DetailedPreprocessingRecord;
    if (job.kind == "pch") {
        arguments.insert(arguments.begin(), {"-x", "c++-header"});
        options |= CXTranslationUnit_ForSerialization | CXTranslationUnit_Incomplete;
    } else if (job.kind == "lex") {
        options = CXTranslationUnit_SingleFileParse | CXTranslationUnit_KeepGoing;
    } else if (job.pch != "-") {
        arguments.insert(arguments.end(), {"-include-pch", job.pch});
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CXTranslationUnit unit = nullptr;
    const CXErrorCode parsed = clang_parseTranslationUnit2(index, job.file.c_str(), argv.data(),
                                                           static_cast<int>(argv.size()), nullptr, 0, options, &unit);
    if (parsed != CXError_Success || !unit)
        return "failed the parser refused " + job.file + " (libclang error " + std::to_string(parsed) + ")";
    std::string facts = job.kind == "lex" ? tokens_of(unit, job.file) : gamecheck::translation_unit_facts(unit, roots);
    std::string answer = "ok";
    if (job.kind == "pch" && clang_saveTranslationUnit(unit, (job.pch + ".partial").c_str(), 0) != 0)
        answer = "failed the precompiled header " + job.pch + " could not be written";
    else if (job.kind == "pch")
        std::filesystem::rename(job.pch + ".partial", job.pch);
    clang_disposeTranslationUnit(unit);
    if (answer == "ok" && !write_file(job.out, facts))
        answer = "failed " + job.out + " could not be written";
    return answer;
}

} // namespace

int main() {
    CXIndex index = clang_createIndex(/*excludeDeclarationsFromPCH=*/1, /*displayDiagnostics=*/0);
    gamecheck::Roots roots;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> fields = split(line, '\t');
        if (!fields.empty() && fields[0] == "roots") {
            roots.assign(fields.begin() + 1, fields.end());
            continue;
        }
        if (fields.size() < 4) {
            std::cout << "failed a job needs a kind, an output, a precompiled header and a file" << std::endl;
            continue;
        }
        Job job{fields[0], fields[1], fields[2], fields[3], {}};
        if (fields.size() > 4)
            job.arguments = split(fields[4], '\x1f');
        std::cout << run(index, roots, job) << std::endl;
    }
    clang_disposeIndex(index);
    return 0;
}
