// brisval-sqlbuild OUT SQL...: builds a database file from SQL scripts (the
// template databases at build time). OUT is written anew; on any error it is
// removed and the status is 1.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brisval-sqlbuild OUT SQL...\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".part";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "brisval-sqlbuild: %s: %s\n", tmp.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc && ok; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream sql;
        sql << in.rdbuf();
        char* err = nullptr;
        if (!in || sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "brisval-sqlbuild: %s: %s\n", argv[i], err ? err : "cannot be read");
            sqlite3_free(err);
            ok = false;
        }
    }
    sqlite3_close(db);
    if (!ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
