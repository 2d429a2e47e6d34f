// CTipsFile: the tips-and-tricks state behind the tips dialog.
//
// Files in the documentation folder: "tips_tricks.txt" (one tip a line, lines
// read up to 4096 bytes), "rtf_hdr.dat" (up to 4096 bytes) and "rtf_foot.dat"
// (up to 200 bytes). A tip is shown as header + " " + line + " " + footer.
// The tip number is 1-based; reading past the end wraps to tip 1.
#pragma once

#include <fstream>
#include <optional>
#include <string>

namespace app {

class CTipsFile {
public:
    // Opens the files and positions on tip number startIndex.
    CTipsFile(const std::string& docDir, int startIndex);

    bool HasTip() const { return m_tip.has_value(); }
    int GetIndex() const { return m_index; }
    // The composed rich text of the current tip; empty without a tip.
    std::string GetRichText() const;
    const std::string& GetTipLine() const { return *m_tip; }

    // The next line, or tip 1 after the last one. Nothing happens without a file.
    void Next();

    static constexpr const char* kNoTipsText = "Tips and tricks file not available";

private:
    bool ReadLine(std::string& line);
    void Rewind();

    std::ifstream m_file;
    std::string m_header;
    std::string m_footer;
    std::optional<std::string> m_tip;
    int m_index = 1;
};

}  // namespace app
