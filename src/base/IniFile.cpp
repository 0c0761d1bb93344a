/*
 * Keeps an INI file as its lines, in UTF-8 and with their text unchanged, and parses a line only
 * when a lookup needs it. parse classifies a line, findSection and findKey turn names into line
 * indexes, and every read builds on those two. writeString edits the line list in place. save
 * joins the lines with the line ending found on reading, re-encodes them as the file came and
 * writes the result atomically.
 */
#include "base/IniFile.h"

#include "base/Texto.h"
#include "base/FileIo.h"
#include "base/Utf8.h"
#include "base/Win1252.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace base {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Only space and tab count as blanks here; an all-blank text gives an empty view.
std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}


struct Line {
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

// Blank lines, comments and lines without a name before "=" are Other. A header's name is what
// lies between "[" and the first "]", trimmed; a header without "]" takes the rest of the line, so
// "[Geral" names "Geral". Only the first "=" splits a key line, so "  Porta = 3050 " gives "Porta"
// and "3050".
Line parse(std::string_view text) {
    const std::string_view line = trim(text);
    if (line.empty() || line.front() == ';')
        return {};
    if (line.front() == '[') {
        const auto close = line.find(']');
        return {Line::Kind::Section,
                trim(line.substr(1, close == std::string_view::npos ? close : close - 1)),
                {}};
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    const std::string_view name = trim(line.substr(0, equals));
    if (name.empty())
        return {};
    return {Line::Kind::Key, name, trim(line.substr(equals + 1))};
}

// A value written between a pair of the same quotes, single or double, reads without them.
std::string_view withoutQuotes(std::string_view value) {
    // Example: 'abc' reads abc, while "abc' or a lone quote stays as written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

IniFile::IniFile(std::filesystem::path path, Encoding encoding)
    : path_(std::move(path)), encoding_(encoding) {
    std::string content = readFileIfExists(path_).value_or(std::string{});
    if (content.starts_with(Utf8ByteOrderMark)) {
        // Saved as UTF-8 by a Windows editor, even where Windows-1252 was expected: read it as
        // what it is (the mark would otherwise hide the first section) and save it back so.
        byteOrderMark_ = true;
        encoding_ = Encoding::Utf8;
        content.erase(0, Utf8ByteOrderMark.size());
    }
    // Edited on Linux, a Windows-1252 file comes back as UTF-8 (without a mark): its accented
    // paths would read as "Ã£". Natural Windows-1252 text is almost never valid UTF-8.
    if (encoding_ == Encoding::Win1252 && base::escritoEmUtf8(content))
        encoding_ = Encoding::Utf8;
    if (encoding_ == Encoding::Win1252)
        content = win1252ToUtf8(content);
    // An empty or missing file keeps no lines and the defaults: CRLF and a final line ending.
    if (content.empty())
        return;

    // The first line break decides the ending for the whole file: "a=1\nb=2\r\n" is saved with
    // "\n" throughout, and a file without any break keeps "\r\n".
    const auto firstBreak = content.find('\n');
    if (firstBreak != std::string::npos && (firstBreak == 0 || content[firstBreak - 1] != '\r'))
        lineEnding_ = "\n";
    // A final break yields no empty last line, because the loop below stops when nothing follows
    // it; this flag puts the break back on save.
    endsWithLineEnding_ = content.back() == '\n';

    std::string_view rest = content;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines_.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
}

// Only the first header with the name counts, so a repeated section later in the file is never
// read or written. A section runs until the next header of any name or the end of the file.
std::optional<IniFile::Section> IniFile::findSection(std::string_view name) const {
    const std::string_view wanted = trim(name);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line header = parse(lines_[i]);
        if (header.kind != Line::Kind::Section || !mesmoTexto(header.name, wanted))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && parse(lines_[end]).kind != Line::Kind::Section)
            ++end;
        return Section{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::findKey(const Section& section, std::string_view key) const {
    const std::string_view wanted = trim(key);
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const Line line = parse(lines_[i]);
        if (line.kind == Line::Kind::Key && mesmoTexto(line.name, wanted))
            return i;
    }
    return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const auto found = findSection(section);
    const auto line = found ? findKey(*found, key) : std::nullopt;
    // Only here is the value unquoted; readSectionValues keeps values as written.
    return std::string(line ? withoutQuotes(parse(lines_[*line]).value) : defaultValue);
}

std::vector<std::string> IniFile::readSectionLines(std::string_view section) const {
    std::vector<std::string> out;
    if (const auto found = findSection(section))
        for (std::size_t i = found->header + 1; i < found->end; ++i)
            if (const auto line = trim(lines_[i]); !line.empty() && line.front() != ';')
                out.emplace_back(line);
    return out;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section).has_value();
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    const auto found = findSection(section);
    return found && findKey(*found, key);
}

std::vector<std::string> IniFile::readSections() const {
    std::vector<std::string> names;
    for (const auto& text : lines_) {
        const Line line = parse(text);
        if (line.kind == Line::Kind::Section &&
            std::ranges::none_of(names, [&](const std::string& name) { return mesmoTexto(name, line.name); }))
            names.emplace_back(line.name);
    }
    return names;
}

std::vector<IniFile::Entry> IniFile::readSectionValues(std::string_view section) const {
    std::vector<Entry> entries;
    const auto found = findSection(section);
    if (!found)
        return entries;
    for (std::size_t i = found->header + 1; i < found->end; ++i) {
        const Line line = parse(lines_[i]);
        if (line.kind != Line::Kind::Key)
            continue;
        // A later line with the same key in other letter case is skipped, so the first line keeps
        // its value.
        if (std::ranges::none_of(entries, [&](const Entry& entry) { return mesmoTexto(entry.key, line.name); }))
            entries.push_back({std::string(line.name), std::string(line.value)});
    }
    return entries;
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
    std::vector<std::string> keys;
    for (auto& entry : readSectionValues(section))
        keys.push_back(std::move(entry.key));
    return keys;
}

void IniFile::checkEncodable(std::string_view text) const {
    if (encoding_ == Encoding::Win1252)
        (void)utf8ToWin1252(text); // throws EncodingError naming the character
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view sectionName = trim(section);
    const std::string_view keyName = trim(key);
    // A "]" in a section name would end the header early, an "=" in a key would split it
    // elsewhere, and a key starting with "[" or ";" would read back as a header or a comment.
    if (sectionName.empty() || hasLineBreak(sectionName) || sectionName.find(']') != std::string_view::npos)
        throw std::invalid_argument(fmt::format("Nome de seção inválido para arquivo INI: \"{}\".", section));
    if (keyName.empty() || hasLineBreak(keyName) || keyName.find('=') != std::string_view::npos ||
        keyName.front() == '[' || keyName.front() == ';')
        throw std::invalid_argument(fmt::format("Nome de chave inválido para arquivo INI: \"{}\".", key));
    if (hasLineBreak(value))
        throw std::invalid_argument(
            fmt::format("O valor da chave \"{}\" do arquivo INI não pode ter quebra de linha.", keyName));
    // All three texts are checked before any line changes, so an EncodingError leaves the lines as
    // they were.
    checkEncodable(sectionName);
    checkEncodable(keyName);
    checkEncodable(value);

    const auto found = findSection(sectionName);
    if (!found) {
        if (!lines_.empty() && !trim(lines_.back()).empty())
            lines_.emplace_back(); // a blank line between sections, as Windows leaves it
        lines_.push_back(fmt::format("[{}]", sectionName));
        lines_.push_back(fmt::format("{}={}", keyName, value));
        return;
    }
    if (const auto existing = findKey(*found, keyName)) {
        const Line line = parse(lines_[*existing]);
        if (line.value != value) // an unchanged value keeps the line's own layout
            lines_[*existing] = fmt::format("{}={}", line.name, value);
        return;
    }
    // After the section's last line that is not blank, so the gap before the next section stays.
    std::size_t at = found->end;
    // Example: header at 4, "a=1" at 5, a blank at 6, the next header at 7 (end 7). at walks back
    // from 7 to 6, so the key goes in at 6, before the blank.
    while (at > found->header + 1 && trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), fmt::format("{}={}", keyName, value));
}

void IniFile::save(Permissao permissao) const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text += lines_[i];
        if (i + 1 < lines_.size() || endsWithLineEnding_)
            text += lineEnding_;
    }
    // A UTF-8 file gets its mark back only if it had one when read.
    if (encoding_ == Encoding::Win1252)
        text = utf8ToWin1252(text);
    else if (byteOrderMark_)
        text.insert(0, Utf8ByteOrderMark);
    writeFileAtomically(path_, text, permissao);
}

} // namespace base
