// Frequency-order lookups of encoding detection, exposed for their tests.
#ifndef KALTO_FOUNDATION_KALTO_FREQ_ORDER_H
#define KALTO_FOUNDATION_KALTO_FREQ_ORDER_H

// True when the character of this order in Big-5, or in GB2312, is among the
// 512 most frequent by its character-to-frequency-order table.
bool IsFrequentBig5Order(int order);
bool IsFrequentGb2312Order(int order);

#endif
