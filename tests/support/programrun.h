#pragma once

// Runs a built program as a process, the way scripts and users start it, and
// keeps what it printed and how it exited. Needs QtCore.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Arguments and paths are passed as the bytes they hold.
inline ProgramOutcome RunProgram(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::string& workingDirectory, int timeoutMs = 60000) {
    QStringList qtArguments;
    for (const std::string& argument : arguments)
        qtArguments << QFile::decodeName(QByteArray::fromStdString(argument));
    QProcess process;
    process.setWorkingDirectory(QFile::decodeName(QByteArray::fromStdString(workingDirectory)));
    process.start(QFile::decodeName(QByteArray::fromStdString(program)), qtArguments);
    ProgramOutcome outcome;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program
                      << " did not finish normally: " << process.errorString().toStdString();
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.out = Bytes(process.readAllStandardOutput());
    outcome.err = Bytes(process.readAllStandardError());
    return outcome;
}

} // namespace testsupport
