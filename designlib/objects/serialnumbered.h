#pragma once

// What the page builders need of an object that prints running numbers
// (function labels, barcodes): whether it counts up by itself after each
// printed label, a step to the next number on request, and, for kinds that
// show their number on the designer, putting the first number back.
// Kinds that print serials inherit this next to TVLGraphic.
class SerialNumbered
{
public:
    virtual ~SerialNumbered() = default;

    virtual void SetAutoIncrement(bool on) = 0;
    virtual void NextSerial() = 0;
    // Puts the first number back on screen: after each printed label in
    // portrait, and once a build is over in any orientation.  Only kinds
    // that show their number on the designer have anything to do.
    virtual void ShowFirstSerial() {}
};
