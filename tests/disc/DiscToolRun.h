#pragma once
// Runs tarvik-disc in the test's own process, as the command line would:
// what it prints on standard output and on standard error, and its status.

#include "DiscTool.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace DiscTest {

inline int RunDiscTool(QStringList args, QString &out, QString &err)
{
    out.clear();
    err.clear();
    QTextStream o(&out), e(&err);
    args.prepend(QStringLiteral("tarvik-disc"));
    const int status = DiscTool::Run(args, o, e);
    o.flush();
    e.flush();
    return status;
}

} // namespace DiscTest
