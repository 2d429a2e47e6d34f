// QtShell: the Shell service; programs start through QProcess with an argument list.
#pragma once

#include "platform/shell.h"

namespace uiplatform {

class QtShell : public platform::Shell {
public:
    bool Open(const std::string& pathOrUrl) override;
    std::unique_ptr<platform::Process> Start(const std::string& program, const std::vector<std::string>& args) override;
};

}  // namespace uiplatform
