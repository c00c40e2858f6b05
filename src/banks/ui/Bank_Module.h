#pragma once
#include <QImage>

namespace Bank_Module {
// The curtain laid over the bank panel while it is dimmed.
inline QImage COURTBCK;
void make_COURTAIN(int width, int height);
}  // namespace Bank_Module
