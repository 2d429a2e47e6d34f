// Reading table rows from an SQLite file's pages, past damage, for a salvage.
#include "pagereader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace db {

namespace {

// A varint of the file format: big-endian, 7 bits a byte, the ninth byte whole.
// Returns the bytes used, 0 when it runs past end.
int GetVarint(const unsigned char* p, const unsigned char* end, std::uint64_t& v) {
    v = 0;
    // For example, bytes 0x81 0x00 give (1<<7)|0 = 128 in two bytes. A ninth byte adds all eight
    // bits, so nine bytes carry 8*7+8 = 64 bits.
    for (int i = 0; i < 9; ++i) {
        // Stopping at end rather than reading past it returns 0, which every caller treats as
        // damage.
        if (p + i >= end) return 0;
        if (i == 8) {
            v = (v << 8) | p[i];
            return 9;
        }
        v = (v << 7) | (p[i] & 0x7f);
        if (!(p[i] & 0x80)) return i + 1;
    }
    return 0;
}

std::uint32_t Get32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// Serial types 0 to 11 have fixed sizes, and 8 and 9 take no bytes at all. From 12 on, the size is
// (type-12)/2: type 19 is 3 bytes and type 12 or 13 is empty.
std::uint64_t SerialSize(std::uint64_t type) {
    static const std::uint64_t fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
    if (type < 12) return fixed[type];
    return (type - 12) / 2;
}

}  // namespace

bool DecodeRecord(const std::string& record, std::vector<PageValue>& values) {
    values.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(record.data());
    const unsigned char* end = p + record.size();
    std::uint64_t headerSize = 0;
    const int n = GetVarint(p, end, headerSize);
    // The header size counts its own varint. It must at least cover that varint and must not
    // exceed the record.
    if (n == 0 || headerSize < static_cast<std::uint64_t>(n) || headerSize > record.size()) return false;
    const unsigned char* type = p + n;
    const unsigned char* headerEnd = p + headerSize;
    const unsigned char* body = headerEnd;
    while (type < headerEnd) {
        std::uint64_t t = 0;
        const int used = GetVarint(type, headerEnd, t);
        if (used == 0 || t == 10 || t == 11) return false;
        type += used;
        const std::uint64_t size = SerialSize(t);
        // A value running past the record's end, as after a broken overflow chain, ends the
        // decode. The values already pushed stay.
        if (size > static_cast<std::uint64_t>(end - body)) return false;  // the rest of the row is lost
        PageValue v;
        if (t == 0) {
            v.kind = PageValue::Kind::Null;
        } else if (t <= 6) {
            // Types 1 to 6 are two's complement. A single byte 0xFF starts x at -1 and gives
            // (-1<<8)|0xFF = -1.
            std::int64_t x = (body[0] & 0x80) ? -1 : 0;  // sign-extended big-endian
            for (std::uint64_t i = 0; i < size; ++i) x = static_cast<std::int64_t>((static_cast<std::uint64_t>(x) << 8) | body[i]);
            v.kind = PageValue::Kind::Int;
            v.i = x;
        } else if (t == 7) {
            // The eight bytes are read big-endian into a bit pattern, which is then copied into
            // the double.
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i) bits = (bits << 8) | body[i];
            std::memcpy(&v.r, &bits, sizeof v.r);
            v.kind = PageValue::Kind::Real;
        } else if (t == 8 || t == 9) {
            v.kind = PageValue::Kind::Int;
            v.i = t == 9 ? 1 : 0;
        } else {
            // From type 12 on, even types are blobs and odd types are texts.
            v.kind = (t % 2 == 0) ? PageValue::Kind::Blob : PageValue::Kind::Text;
            v.bytes.assign(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        }
        body += size;
        values.push_back(std::move(v));
    }
    return true;
}

PageReader::PageReader(const std::string& path) {
    // Mapped, not read: a large logbook costs address space, not memory.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // At least 100 bytes, so the 16-byte magic and the header bytes at offsets 16 and 20 can be
    // read.
    if (::fstat(fd, &st) == 0 && st.st_size >= 100) {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            m_file = static_cast<const unsigned char*>(map);
            m_size = static_cast<std::size_t>(st.st_size);
        }
    }
    ::close(fd);
    // The literal's 15 letters plus its terminating zero make the 16 bytes compared.
    if (!m_file || std::memcmp(m_file, "SQLite format 3", 16) != 0) return;
    // A page size of 65536 does not fit in 16 bits and is stored as 1.
    std::uint32_t size = Get16(m_file + 16);
    if (size == 1) size = 65536;
    // Only powers of two from 512 to 65536 pass. m_pageSize stays 0 otherwise, so Ok() is false.
    if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return;
    // Byte 20 is the reserved space at the end of each page. m_usable leaves it out, and every
    // cell must end before it.
    const std::uint32_t reserved = m_file[20];
    if (size - reserved < 480) return;
    m_pageSize = size;
    m_usable = size - reserved;
    // The pages the file still holds, whatever its header says: a truncated file has fewer.
    m_pageCount = static_cast<std::uint32_t>(std::min<std::size_t>(m_size / size, 0xffffffffu));
}

PageReader::~PageReader() {
    if (m_file) ::munmap(const_cast<unsigned char*>(m_file), m_size);
}

// Pages count from 1. Page 3 of 4096-byte pages starts at 8192. Page 1 also holds the 100-byte
// file header.
const unsigned char* PageReader::Page(std::uint32_t n) const {
    if (n == 0 || n > m_pageCount) return nullptr;
    return m_file + static_cast<std::size_t>(n - 1) * m_pageSize;
}

bool PageReader::Payload(const unsigned char* local, const unsigned char* pageEnd, std::uint64_t size,
                         std::string& out) const {
    out.clear();
    // A cell keeps at most U-35 bytes on its page. Larger payloads keep a local part and continue
    // on overflow pages. For U=4096, maxLocal is 4061 and minLocal is 4084*32/255-23 = 489. A
    // 5000-byte payload keeps 489+(4511 % 4092) = 908 bytes locally.
    const std::uint64_t u = m_usable;
    const std::uint64_t maxLocal = u - 35;
    std::uint64_t localSize = size;
    if (size > maxLocal) {
        const std::uint64_t minLocal = (u - 12) * 32 / 255 - 23;
        const std::uint64_t k = minLocal + (size - minLocal) % (u - 4);
        localSize = k <= maxLocal ? k : minLocal;
    }
    // The local part runs past the page, so the readable bytes are kept and the payload counts as
    // broken.
    if (localSize > static_cast<std::uint64_t>(pageEnd - local)) {
        out.assign(reinterpret_cast<const char*>(local), static_cast<std::size_t>(pageEnd - local));
        return false;
    }
    out.assign(reinterpret_cast<const char*>(local), static_cast<std::size_t>(localSize));
    if (localSize == size) return true;
    // The four bytes after the local part name the first overflow page, and they too must be on
    // the page.
    if (local + localSize + 4 > pageEnd) return false;
    std::uint32_t next = Get32(local + localSize);
    // A chain never needs more pages than its bytes fill: a loop ends there.
    std::uint64_t left = size - localSize;
    // Each overflow page holds a 4-byte next-page number and then u-4 bytes. With u=4096, 4092
    // bytes left allow 4092/4092+1 = 2 pages. A page number of 0, or one past the file's end,
    // makes Page return null and ends the chain as broken.
    std::uint64_t budget = left / (u - 4) + 1;
    while (left > 0) {
        const unsigned char* page = Page(next);
        if (!page || budget-- == 0) return false;
        const std::uint64_t take = std::min<std::uint64_t>(left, u - 4);
        out.append(reinterpret_cast<const char*>(page + 4), static_cast<std::size_t>(take));
        left -= take;
        next = Get32(page);
    }
    return true;
}

// Walks the tree depth-first with an explicit stack. Table interior pages (type 5) have a 12-byte
// header with the right-most child at offset 8. Leaf pages (type 13) have an 8-byte header. The
// cell pointer array follows the header.
PageScanStats PageReader::ScanTable(std::uint32_t root, const RowSink& sink) const {
    PageScanStats stats;
    if (!Ok()) {
        ++stats.badPages;
        return stats;
    }
    std::vector<bool> seen(static_cast<std::size_t>(m_pageCount) + 1, false);
    std::vector<std::uint32_t> todo{root};
    std::string payload;
    std::vector<PageValue> values;
    while (!todo.empty()) {
        const std::uint32_t n = todo.back();
        todo.pop_back();
        const unsigned char* page = Page(n);
        // seen is indexed by page number. Page() rejects 0 and numbers past m_pageCount before
        // seen is read.
        if (!page || seen[n]) {
            ++stats.badPages;
            continue;
        }
        seen[n] = true;
        const unsigned char* pageEnd = page + m_usable;
        const unsigned char* header = page + (n == 1 ? 100 : 0);
        const unsigned char type = header[0];
        if (type != 5 && type != 13) {
            ++stats.badPages;
            continue;
        }
        const bool leaf = type == 13;
        const unsigned cells = Get16(header + 3);
        const unsigned char* pointers = header + (leaf ? 8 : 12);
        if (pointers + 2 * static_cast<std::size_t>(cells) > pageEnd) {
            ++stats.badPages;
            continue;
        }
        // Children are taken in reverse so that rows come out in the tree's order.
        if (!leaf) todo.push_back(Get32(header + 8));
        std::vector<std::uint32_t> children;
        for (unsigned c = 0; c < cells; ++c) {
            const std::uint16_t offset = Get16(pointers + 2 * c);
            const unsigned char* cell = page + offset;
            // A cell must start after the pointer array and leave at least 4 bytes. An interior
            // cell begins with its 4-byte left child.
            if (offset < (pointers - page) + 2 * cells || cell + 4 > pageEnd) {
                ++stats.badCells;
                continue;
            }
            if (!leaf) {
                children.push_back(Get32(cell));
                continue;
            }
            std::uint64_t size = 0;
            std::uint64_t rowid = 0;
            const int a = GetVarint(cell, pageEnd, size);
            const int b = a ? GetVarint(cell + a, pageEnd, rowid) : 0;
            // A payload size above 2^31 bytes is taken as damage, which bounds what Payload would
            // allocate.
            if (a == 0 || b == 0 || size > (std::uint64_t{1} << 31)) {
                ++stats.badCells;
                continue;
            }
            const bool whole = Payload(cell + a + b, pageEnd, size, payload);
            const bool decoded = DecodeRecord(payload, values);
            // A row with no decodable value is skipped. One with some values is handed over, and
            // counted as partial when its chain or record broke.
            if (values.empty()) {
                ++stats.badCells;
                continue;
            }
            if (!whole || !decoded) ++stats.partialRows;
            sink(static_cast<std::int64_t>(rowid), values);
            ++stats.rows;
        }
        // The cells' children go on the stack in reverse, after the right-most child, so the
        // leftmost is popped first and the right-most last.
        for (auto it = children.rbegin(); it != children.rend(); ++it) todo.push_back(*it);
    }
    return stats;
}

}  // namespace db
