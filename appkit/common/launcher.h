#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Starts other programs of the system detached, with an argument list
// (never a shell command line).  Tests install a scripted launcher that
// records the calls instead of starting anything.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // False when the program could not be started.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;
    // True when program is there to be started (an executable file).
    virtual bool installed(const QString &program) const = 0;

    static Launcher &current();          // QProcess::startDetached unless replaced
    static void setCurrent(Launcher *l); // nullptr restores the real one
};

// Records every call; answers result.
class ScriptedLauncher : public Launcher
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
    };
    bool start(const QString &program, const QStringList &arguments) override;
    bool installed(const QString &program) const override { return !missing.contains(program); }
    const QList<Call> &calls() const { return m_calls; }
    bool result = true;
    QStringList missing; // programs installed answers false for

private:
    QList<Call> m_calls;
};

// Installs a ScriptedLauncher for its lifetime.
class ScriptedLauncherGuard
{
public:
    ScriptedLauncherGuard();
    ~ScriptedLauncherGuard();
    ScriptedLauncherGuard(const ScriptedLauncherGuard &) = delete;
    ScriptedLauncherGuard &operator=(const ScriptedLauncherGuard &) = delete;
    ScriptedLauncher *operator->() { return &m_launcher; }
    ScriptedLauncher &launcher() { return m_launcher; }

private:
    ScriptedLauncher m_launcher;
    Launcher *m_previous;
};
