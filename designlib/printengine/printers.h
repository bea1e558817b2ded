#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One installed printer as the printer list shows it.
struct TVLPPrinterInfo
{
    QString Name;
    QString Server;
    QString Port;
    QString Driver;
    QString Comment;
    std::int32_t Priority = 0;
    std::int32_t Status = 0;
    std::int32_t AveragePPM = 0;
};

// Appends one record per installed printer queue, in the system's order.
void VLPEnumPrinters(std::vector<TVLPPrinterInfo> &list);
