#include "settings.h"

#include <cstdint>

namespace app {
namespace {
std::string TemplateKey(int monitor) { return "NmeaTemplate" + std::to_string(static_cast<std::int16_t>(monitor)); }
}  // namespace

std::string CSettings::GetDefaultExportDir() const {
    return m_ini.ReadString("General", "DefaultExportDir", m_dataDir(), 260);
}
bool CSettings::SetDefaultExportDir(const std::string& v) const {
    return m_ini.WriteString("General", "DefaultExportDir", v);
}
std::string CSettings::GetDbPath() const { return m_ini.ReadString("GpsWaypoints", "DbPath", m_dataDir(), 259); }
bool CSettings::SetDbPath(const std::string& v) const { return m_ini.WriteString("GpsWaypoints", "DbPath", v); }

std::string CSettings::GetNmeaTemplate(int monitor) const {
    return m_ini.ReadString("NmeaData", TemplateKey(monitor), "gps_receiver_data", 259);
}
bool CSettings::SetNmeaTemplate(int monitor, const std::string& v) const {
    return m_ini.WriteString("NmeaData", TemplateKey(monitor), v);
}

}  // namespace app
