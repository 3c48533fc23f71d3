// What the print system answers, made up for the print dialog's tests.
#ifndef KALTO_TESTS_DIALOGS_PRINT_QUEUES_FIXTURE_H
#define KALTO_TESTS_DIALOGS_PRINT_QUEUES_FIXTURE_H

#include <cstring>
#include <initializer_list>

#include "document/kalto_print_queue.h"

// The queues by name, the default one marked by a '*' after its name, and
// the print system's words when it could not be asked (when it could not be
// reached at all, with unreachable).
inline PrintQueueList MadeUpPrintQueues(std::initializer_list<const char*> names, const char* error = "",
                                        bool unreachable = false)
{
    PrintQueueList list;
    for (const char* name : names) {
        PrintQueueInfo* queue = new PrintQueueInfo;
        const int length = static_cast<int>(std::strlen(name));
        queue->isDefault = length > 0 && name[length - 1] == '*';
        queue->name = ByteString(name, queue->isDefault ? length - 1 : length);
        list.queues.Add(queue);
    }
    list.error.reason.AssignCString(error);
    list.error.unreachable = unreachable;
    return list;
}

#endif
