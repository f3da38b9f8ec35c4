// The picture function the program exports by name, with C linkage, for
// other programs (beside the helpers of calc/exports.h): the C form of
// CreateGauge.
#pragma once

extern "C" {
// CreateGauge with C texts; Text is not read. False also for a language
// above 1 or a missing file name (the C++ form ends the request for a
// language above 1) and when the picture cannot be drawn.
bool CreateGauge(unsigned short W, unsigned char Lang, const char* FileName, double Bad, double Good, double Range,
                 const char* Text);
}
