#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// A print queue of a scheduler of its own: cupsd started in the foreground
// from a temporary folder (no system service, no root needed), listening
// on a local socket only, with one queue whose device copies every job
// unchanged into a file. CUPS_SERVER points this process at it while the
// queue lives; libcups reads it once, on first use, so one scheduler serves
// a whole test binary and no other scheduler may be asked before it.
// More queues can be added, each with its own job file; a queue without a
// driver takes jobs as they come (the print system calls it black and white
// without knowing), one with the colour driver declares a colour printer
// and one with the monochrome driver a black-and-white one, both taking PDF
// as it is.
class CupsQueue
{
public:
    explicit CupsQueue(const QString &name) : m_name(name), m_savedServer(qgetenv("CUPS_SERVER"))
    {
        m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
        const QString cupsd = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        const QString lpadmin = QStandardPaths::findExecutable(
            QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty() || lpadmin.isEmpty()) {
            m_error = QStringLiteral("cupsd or lpadmin missing (scripts/install-deps installs them)");
            return;
        }
        for (const char *dir : {"etc", "spool/tmp", "cache", "state", "log", "out", "bin/backend"})
            QDir().mkpath(path(QLatin1String(dir)));
        for (const char *dir : {"daemon", "notifier"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(dir),
                        path(QStringLiteral("bin/")) + dir);
        // The device: the job's bytes, unchanged, into the file the URI names.
        // Owned by whoever runs the scheduler and private to them, so the
        // scheduler runs it as that user.
        const QString backend = path(QStringLiteral("bin/backend/velmorafile"));
        write(
            backend,
            "#!/bin/sh\n"
            "[ $# -eq 0 ] && { echo 'direct velmorafile \"Unknown\" \"Job file\"'; exit 0; }\n"
            "out=\"${DEVICE_URI#velmorafile:}\"\n"
            "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(path(QStringLiteral("cups-files.conf")),
              "ServerRoot " + path(QStringLiteral("etc")).toUtf8() + "\nRequestRoot " +
                  path(QStringLiteral("spool")).toUtf8() + "\nTempDir " +
                  path(QStringLiteral("spool/tmp")).toUtf8() + "\nCacheDir " +
                  path(QStringLiteral("cache")).toUtf8() + "\nStateDir " +
                  path(QStringLiteral("state")).toUtf8() + "\nErrorLog " + logFile().toUtf8() +
                  "\nAccessLog " + path(QStringLiteral("log/access_log")).toUtf8() + "\nPageLog " +
                  path(QStringLiteral("log/page_log")).toUtf8() + "\nServerBin " +
                  path(QStringLiteral("bin")).toUtf8() + "\nDataDir /usr/share/cups\n");
        // Anyone on the socket may manage the queue: it is this test's own.
        write(path(QStringLiteral("cupsd.conf")), "Listen " + socket().toUtf8() +
                                                      "\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                                      "DefaultAuthType None\n"
                                                      "<Location />\n  Order allow,deny\n  Allow all\n"
                                                      "</Location>\n<Policy default>\n  <Limit All>\n"
                                                      "    Order deny,allow\n  </Limit>\n</Policy>\n");

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(10000)) {
            m_error = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
            return;
        }
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        // The queue, once the scheduler answers on its socket.
        const QDeadlineTimer deadline(20000);
        QString said;
        while (!deadline.hasExpired()) {
            if (m_cupsd.state() != QProcess::Running) {
                m_error =
                    QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(m_cupsd.readAll()) + log();
                return;
            }
            if (QFileInfo::exists(socket())) {
                said = reset();
                if (said.isEmpty())
                    return;
            }
            QThread::msleep(100);
        }
        m_error = QStringLiteral("the queue could not be set up: ") + said + log();
    }
    ~CupsQueue()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_savedServer);
        else
            qunsetenv("CUPS_SERVER");
    }
    CupsQueue(const CupsQueue &) = delete;
    CupsQueue &operator=(const CupsQueue &) = delete;

    enum class Driver { None, Colour, Monochrome };

    // Empty when the queue takes jobs; what went wrong otherwise.
    const QString &error() const { return m_error; }
    const QString &name() const { return m_name; }
    QString outputFile() const { return outputFile(m_name); }
    QString outputFile(const QString &queue) const { return path(QStringLiteral("out/") + queue + ".pdf"); }
    // The queue as new: there, taking jobs, no job file yet. Empty when
    // done, what went wrong otherwise.
    QString reset() const { return addQueue(m_name); }
    // Another queue of the scheduler (or one made anew), taking jobs, no job
    // file yet; empty when done, what went wrong otherwise.
    QString addQueue(const QString &queue, Driver driver = Driver::None) const
    {
        QFile::remove(outputFile(queue));
        QStringList command{QStringLiteral("lpadmin"),
                            QStringLiteral("-p"),
                            queue,
                            QStringLiteral("-E"),
                            QStringLiteral("-v"),
                            QStringLiteral("velmorafile:") + outputFile(queue)};
        if (driver != Driver::None) {
            const bool colour = driver == Driver::Colour;
            const QString ppd = path(colour ? QStringLiteral("colour.ppd") : QStringLiteral("mono.ppd"));
            write(ppd, QByteArray(kPpd) + (colour ? kColourModes : kMonochromeModes));
            command << QStringLiteral("-P") << ppd;
        }
        return admin(command);
    }
    // The jobs the queue finished, as lpstat lists them.
    QString completedJobs(const QString &queue) const
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue});
        p.waitForFinished(20000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // Runs a CUPS command (cupsreject, lpadmin, ...) on this scheduler;
    // empty when it succeeded, its output otherwise.
    QString admin(const QStringList &command) const
    {
        const QString program = QStandardPaths::findExecutable(
            command.value(0),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, command.mid(1));
        p.waitForFinished(20000);
        const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return ok ? QString() : QStringLiteral("failed: ") + QString::fromLocal8Bit(p.readAll());
    }
    // The scheduler's log, to say why a job did not arrive.
    QString log() const
    {
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

private:
    // A printer of A4 paper that takes PDF unchanged: no filter runs, the job
    // file is what the program sent.  Its colour modes follow.
    static constexpr const char *kPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VELTEST.PPD"
*Manufacturer: "Velmora"
*Product: "(Velmora Test)"
*ModelName: "Velmora Test"
*ShortNickName: "Velmora Test"
*NickName: "Velmora Test"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";
    static constexpr const char *kColourModes = R"ppd(*ColorDevice: True
*DefaultColorSpace: RGB
*OpenUI *ColorModel/Color Mode: PickOne
*OrderDependency: 10 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel RGB/Colour: ""
*ColorModel Gray/Grey: ""
*CloseUI: *ColorModel
)ppd";
    static constexpr const char *kMonochromeModes = R"ppd(*ColorDevice: False
*DefaultColorSpace: Gray
)ppd";

    QString path(const QString &rel) const { return m_dir.path() + u'/' + rel; }
    QString socket() const { return path(QStringLiteral("cups.sock")); }
    QString logFile() const { return path(QStringLiteral("log/error_log")); }
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    QString m_name;
    QByteArray m_savedServer;
    bool m_hadServer = false;
    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_error;
};
