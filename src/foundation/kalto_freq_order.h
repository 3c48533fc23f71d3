// Frequency-order lookups of encoding detection, exposed for their tests.
#ifndef KALTO_FOUNDATION_KALTO_FREQ_ORDER_H
#define KALTO_FOUNDATION_KALTO_FREQ_ORDER_H

// True when order is one of the values of the Big-5, or of the GB2312,
// character-to-frequency-order table.
bool IsFrequentBig5Order(int order);
bool IsFrequentGb2312Order(int order);

#endif
