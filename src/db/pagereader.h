// PageReader: the rows of an SQLite file read from its pages directly, for a
// salvage. SQLite stops a table scan at the first page it cannot read; this
// reader walks each table's tree once (every page at most once, so loops in a
// damaged tree end), skips what does not decode and goes on with the next
// page, so every row that is still on a readable page is found. Pages behind
// the end of a truncated file are simply missing. Values are handed over as
// values, never as text to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace db {

struct PageValue {
    enum class Kind { Null, Int, Real, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t i = 0;
    double r = 0.0;
    std::string bytes;  // text (as stored) or blob
};

struct PageScanStats {
    long long rows = 0;         // rows handed over
    long long partialRows = 0;  // of those, rows whose later columns were lost (a broken overflow chain)
    long long badCells = 0;     // cells on readable pages that did not decode
    long long badPages = 0;     // pages of the tree that could not be read (damaged, missing, met twice)
};

class PageReader {
public:
    // Maps the file for reading; Ok() is false when it is too short or has no SQLite header.
    explicit PageReader(const std::string& path);
    ~PageReader();
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;
    bool Ok() const { return m_pageSize != 0; }
    std::uint32_t PageCount() const { return m_pageCount; }

    using RowSink = std::function<void(std::int64_t rowid, const std::vector<PageValue>& values)>;
    // Every row of the table tree rooted at page root.
    PageScanStats ScanTable(std::uint32_t root, const RowSink& sink) const;

private:
    const unsigned char* Page(std::uint32_t n) const;
    // The payload of a cell, with its overflow chain; false when the chain broke (what was read is kept).
    bool Payload(const unsigned char* cell, const unsigned char* pageEnd, std::uint64_t size, std::string& out) const;

    const unsigned char* m_file = nullptr;
    std::size_t m_size = 0;
    std::uint32_t m_pageSize = 0;
    std::uint32_t m_usable = 0;
    std::uint32_t m_pageCount = 0;
};

// Splits a record into its values; the values up to a damaged or missing part are kept.
// False when not all of the record decoded.
bool DecodeRecord(const std::string& record, std::vector<PageValue>& values);

}  // namespace db
