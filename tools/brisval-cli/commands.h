// The subcommands of brisval-cli. Each returns the process exit status:
// 0 done, 1 the work failed (message on standard error), 2 unreadable arguments.
// What a command finds or computes goes to standard output; what it did
// ("written to ...") goes to standard error, beside the errors.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

// A whole argument as a finite number (the C locale's decimal point); nullopt otherwise.
std::optional<double> Number(const std::string& s);

int MagVar(const Args& args);
int Nmea(const Args& args);
int Logbook(const Args& args);
// logbook print (args[0] is "print").
int LogbookPrint(const Args& args);
// logbook find: the entries matching the find dialog's criteria.
int LogbookFind(const Args& args);
// logbook export / stats: one trip as GPX or CSV, and its statistics.
int LogbookExport(const Args& args);
int LogbookStats(const Args& args);
// logbook backup / restore (args[0] names which): the archive of a data folder's logbook.
int LogbookArchive(const Args& args);
int Course(const Args& args);
// waypoints import / export: GPX in and out of a waypoint list.
int Waypoints(const Args& args);

}  // namespace cli
