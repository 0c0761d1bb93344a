#pragma once

#include "base/FileIo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// How the bytes of a text file are read and written.
enum class Encoding { Win1252, Utf8 };

// An INI file as Windows reads and writes it: section and key names compared without letter
// case, a missing key reads as the default, values trimmed of surrounding blanks and read without
// a pair of enclosing quotes (single or double, as readString gives them). Lines starting
// with ';' are comments. Writing keeps everything else (other sections and keys, comments, blank
// lines, order, the file's line ending) where it was. The file is read when the object is made;
// changes stay in memory until save().
class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // A missing file gives an empty INI that save() creates. A file that cannot be read throws
    // std::runtime_error. Texts are UTF-8 in memory whatever the encoding on disk. A Windows-1252
    // file whose bytes are UTF-8 beyond ASCII (saved so by an editor) is read, and saved, as UTF-8.
    explicit IniFile(std::filesystem::path path, Encoding encoding = Encoding::Win1252);

    const std::filesystem::path& path() const { return path_; }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> readSections() const;
    // Key names of the section in file order; a repeated key counts once (its first line wins).
    std::vector<std::string> readSection(std::string_view section) const;
    std::vector<Entry> readSectionValues(std::string_view section) const;
    // Every line of the section as written (blanks around it and comment lines left out), with
    // or without "=": what the old alias files are read by.
    std::vector<std::string> readSectionLines(std::string_view section) const;

    // Replaces the key's value in place, or appends the key at the end of its section, or the
    // section at the end of the file. Throws std::invalid_argument for names or values that would
    // change the file's structure (line breaks, "=" in a key, "]" in a section) and EncodingError
    // when a Windows-1252 file cannot hold the text.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Writes the file atomically (a file of credentials with Permissao::Privada); on failure the
    // file on disk is unchanged and std::runtime_error carries the system's reason.
    void save(Permissao permissao = Permissao::Comum) const;

private:
    struct Section {
        std::size_t header; // line of "[name]"
        std::size_t end;    // one past the section's last line
    };

    std::optional<Section> findSection(std::string_view name) const;
    std::optional<std::size_t> findKey(const Section& section, std::string_view key) const;
    void checkEncodable(std::string_view text) const;

    std::filesystem::path path_;
    Encoding encoding_;
    std::vector<std::string> lines_; // without line endings
    std::string lineEnding_ = "\r\n";
    bool endsWithLineEnding_ = true;
    bool byteOrderMark_ = false;
};

} // namespace base
