#pragma once

// Where a page build reports how far it is and learns that the user wants
// it stopped.  The progress window is one sink; a build without widgets
// (tests, benchmarks) uses the silent one.
class PageBuildProgress
{
public:
    virtual ~PageBuildProgress() = default;

    // Before the first label and after the last (also when the build is
    // broken off by an error).
    virtual void Begin() {}
    virtual void End() {}
    // At each full sheet with more labels to come: the page just filled,
    // the labels placed so far and their total.  Pending input may run.
    virtual void ShowStatus(int /*page*/, int /*labelNo*/, int /*total*/) {}
    // Per used label of a per-label build: labels begun and their total.
    // Pending input may run.
    virtual void SetProgress(int /*position*/, int /*max*/) {}
    // Asked after every label: true stops the build at that label.
    virtual bool Aborted() const { return false; }
};
