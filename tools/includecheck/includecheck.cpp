#include "includecheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace includecheck {
namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::set<std::string>>& Table() {
    static const std::map<std::string, std::set<std::string>> table = [] {
        std::map<std::string, std::set<std::string>> t;
        t["outside"] = {};
        t["platform"] = {"outside"};
        t["astro"] = {"outside"};
        t["base"] = {"platform", "outside"};
        t["db"] = {"base", "platform", "outside"};
        t["nmea"] = t["db"];
        t["report"] = {"db", "base", "platform", "outside"};
        const std::set<std::string> records = {"report", "db", "nmea", "base", "astro", "platform", "outside"};
        for (const char* layer : {"logbook", "equipment", "waypoints", "navtools"}) t[layer] = records;
        t["app"] = records;
        t["app"].insert({"logbook", "equipment", "waypoints", "navtools"});
        t["ui"] = t["app"];
        t["ui"].insert("app");
        t["tools"] = t["ui"];
        t["main"] = t["ui"];
        t["main"].insert("ui");
        return t;
    }();
    return table;
}

// Includes a layer may make although the table does not allow the whole layer:
// the command line renders reports and reads live NMEA sources with the
// program's own parts, which need no widgets.
bool Excepted(const std::string& from, const std::string& includeName) {
    return from == "tools" && (includeName.rfind("ui/report/", 0) == 0 || includeName == "ui/platform/qtnmeaport.h");
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// The quoted name of an #include line, or empty.
std::string QuotedInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return {};
    const std::size_t end = line.find('"', i + 1);
    return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

std::string Generic(const fs::path& p) { return p.lexically_normal().generic_string(); }

}  // namespace

std::string LayerOf(const std::string& relativePath) {
    const fs::path p = fs::path(relativePath).lexically_normal();
    auto it = p.begin();
    if (it == p.end()) return {};
    const std::string top = it->string();
    if (top == "tools") return "tools";
    if (top != "src") return {};
    if (++it == p.end()) return {};
    const fs::path rest = *it;
    // A file directly in src/ (its CMakeLists.txt) belongs to no layer.
    if (std::next(it) == p.end()) return {};
    return rest.string();
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    const auto& table = Table();
    const auto it = table.find(from);
    return it != table.end() && it->second.count(to) > 0;
}

std::vector<int> EmptyCatches(const std::string& text) {
    static const std::regex emptyCatch(R"(catch\s*\([^)]*\)\s*\{(?:\s|//[^\n]*|/\*[\s\S]*?\*/)*\})");
    std::vector<int> lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), emptyCatch); it != std::sregex_iterator(); ++it)
        lines.push_back(1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n')));
    return lines;
}

std::vector<Finding> CheckTree(const std::string& root) {
    std::vector<Finding> findings;
    const fs::path base(root);
    std::vector<fs::path> files;
    for (const char* top : {"src", "tools"}) {
        std::error_code ec;
        if (!fs::is_directory(base / top, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(base / top, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    std::set<std::string> unplaced;
    for (const fs::path& file : files) {
        const std::string rel = Generic(fs::relative(file, base));
        const std::string from = LayerOf(rel);
        if (!Table().count(from)) {
            if (unplaced.insert(from).second)
                findings.push_back({rel, 0, "the folder \"" + from + "\" has no place in the layer table"});
            continue;
        }
        std::ifstream in(file);
        std::string line;
        int number = 0;
        std::string text;
        while (std::getline(in, line)) {
            text += line;
            text += '\n';
            ++number;
            const std::string name = QuotedInclude(line);
            if (name.empty()) continue;
            // A name with a folder of ours is taken from src/; anything else from the file's own folder.
            const std::string first = Generic(fs::path(name)).substr(0, Generic(fs::path(name)).find('/'));
            std::string target;
            if (name.find('/') != std::string::npos && first != ".." && first != ".") {
                target = Table().count(first) ? "src/" + Generic(fs::path(name)) : rel;
            } else {
                target = Generic(fs::relative(file.parent_path() / name, base));
            }
            const std::string to = target.rfind("src/", 0) == 0 || target.rfind("tools/", 0) == 0 ? LayerOf(target) : "";
            if (to.empty() || to == from) continue;
            if (!MayInclude(from, to) && !Excepted(from, name)) {
                findings.push_back({rel, number, from + " may not include \"" + name + "\" (" + to + " is not below " + from + ")"});
            }
        }
        for (const int at : EmptyCatches(text))
            findings.push_back({rel, at, "an empty catch hides a failure: log the one that is survived on purpose"});
    }
    return findings;
}

}  // namespace includecheck
