#pragma once

#include <QStringList>
#include <functional>

class TfrmPhotoUpdate;

// The updater's start-up: the start every program makes, then its only
// window and the message loop.  main() only makes the application and calls
// it; tests run it with their own runWindow.
// runWindow runs the shown window (QApplication::exec() when unset).
int RunPelorinUpdate(const QStringList &arguments,
                     const std::function<int(TfrmPhotoUpdate &)> &runWindow = {});
