// SPDX-License-Identifier: MIT
#include "command_server_fixture.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <cstring>

namespace chrovant::remote {
namespace {

// Another user on the same machine, even one who knows where the program
// listens, can neither find nor reach it.
TEST_F(CommandServerTest, anotherUserCannotReachTheProgram)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    // The runtime folder, which only its user may enter.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(this->folder()));
    const QString folder = runningProgramsFolder();
    Program program;
    program.server.listen(folder);
    const QByteArray server = QFile::encodeName(serverName(folder, runningProgramIds(folder).constFirst()));
    const pid_t other = fork();
    if (other == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(3);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, server.constData(), sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool reached = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        const bool listed = opendir(QFile::encodeName(folder).constData()) != nullptr;
        _exit(reached || listed ? 1 : 0);
    }
    int status = -1;
    asClient([&] { return waitpid(other, &status, 0); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(program.performed.empty());
}

} // namespace
} // namespace chrovant::remote
