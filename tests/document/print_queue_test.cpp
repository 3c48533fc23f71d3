#include "document/kalto_print_queue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/kalto_print_page.h"
#include "print_server.h"

namespace {

TEST_F(PrintServerTest, ListsTheServersQueues)
{
    PtrArray<PrintQueueInfo> queues;
    ByteString error;
    ASSERT_TRUE(ListPrintQueues(queues, error)) << error.Data();
    ASSERT_EQ(queues.Count(), 1);
    EXPECT_STREQ(queues[0]->name.Data(), TestPrintServer::QueueName());
}

TEST_F(PrintServerTest, ARawJobArrivesUnchangedUnderItsDocumentName)
{
    ByteString error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue(TestPrintServer::QueueName(), error));
    ASSERT_TRUE(queue) << error.Data();
    ASSERT_TRUE(queue->StartJob("Braille pages")) << queue->Error().Data();
    for (const char* page : {"p1 a\np1 b", "p2", "p3 a\n\np3 c"})
        ASSERT_TRUE(SendPrinterPage(*queue, ByteString(page))) << queue->Error().Data();
    ASSERT_TRUE(queue->FinishJob()) << queue->Error().Data();

    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    EXPECT_EQ(captured, "p1 a\r\np1 b\fp2\fp3 a\r\n\r\np3 c\f");
    EXPECT_EQ(OnlyJobTitle(), "Braille pages");
}

TEST_F(PrintServerTest, AnUnknownQueueCannotBeOpened)
{
    ByteString error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue("no-such-queue", error));
    EXPECT_FALSE(queue);
    EXPECT_STRNE(error.Data(), "");
    EXPECT_EQ(OnlyJobTitle(), "(no job)");
    EXPECT_TRUE(server_.NothingCaptured());
}

TEST_F(PrintServerTest, AJobLeftUnfinishedIsCancelledAndNeverPrinted)
{
    ByteString error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue(TestPrintServer::QueueName(), error));
    ASSERT_TRUE(queue) << error.Data();
    ASSERT_TRUE(queue->StartJob("abandoned"));
    ASSERT_TRUE(SendPrinterPage(*queue, ByteString("half")));
    queue.reset();
    EXPECT_EQ(OnlyJobState(), IPP_JSTATE_CANCELED);
    EXPECT_TRUE(server_.NothingCaptured());
}

}  // namespace
