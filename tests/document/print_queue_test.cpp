/*
 * Runs queue listing and raw queue jobs against print servers set up for the test, against ones
 * that refuse the connection, and against an address where none answers. ListPrintQueues and
 * OpenPrintQueue both report failure through an error that holds a reason and tells an unreachable
 * service from other failures. A job goes from StartJob through SendPrinterPage to FinishJob, and
 * what the server captured is compared byte for byte. PRINTER and the server address outlast a
 * test, so the tests that set them here clear them at the end.
 */
#include "document/kalto_print_queue.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/kalto_print_page.h"
#include "print_server.h"

namespace {

// A list that already holds a queue, which listing must replace.
PrintQueueList MadeUpList()
{
    PrintQueueList list;
    PrintQueueInfo* stale = new PrintQueueInfo;
    stale->name = ByteString("stale");
    list.queues.Add(stale);
    return list;
}

// The queues in the print system's order, each once, the default marked:
// the user's own choice (PRINTER) before the server's.
TEST(PrintQueues, ListsEachQueueByNameWithTheDefaultMarked)
{
    // Named against the alphabet, so that the order checked below, embosser before office, cannot
    // be just the order given here.
    TestPrintServer server({"office", "embosser"});
    std::string why;
    if (!server.Start(why))
        GTEST_SKIP() << why;
    const struct {
        const char* printer;  // PRINTER; null for none
        const char* marked;   // the default listed; "" for none
    } cases[] = {
        {nullptr, "office"},
        {"embosser", "embosser"},
        {"office", "office"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer ? c.printer : "(no PRINTER)");
        if (c.printer)
            setenv("PRINTER", c.printer, 1);
        else
            unsetenv("PRINTER");
        PrintQueueList list;
        ASSERT_TRUE(ListPrintQueues(list)) << list.error.reason.Data();
        ASSERT_EQ(list.queues.Count(), 2);
        EXPECT_STREQ(list.queues[0]->name.Data(), "embosser");
        EXPECT_STREQ(list.queues[1]->name.Data(), "office");
        // Joins the names of all marked queues, so one comparison also catches a second default
        // (embosseroffice) or none at all.
        std::string marked;
        for (int i = 0; i < list.queues.Count(); ++i) {
            if (list.queues[i]->isDefault)
                marked += list.queues[i]->name.Data();
        }
        EXPECT_EQ(marked, c.marked);
        EXPECT_STREQ(list.error.reason.Data(), "");
    }
    // A choice left in the environment would decide the default for later tests in the same
    // process.
    unsetenv("PRINTER");
}

TEST(PrintQueues, AServerWithoutQueuesListsNoneAndNoFailure)
{
    TestPrintServer server(std::vector<std::string>{});
    std::string why;
    if (!server.Start(why))
        GTEST_SKIP() << why;
    PrintQueueList list;
    // Having no queues is an answer, not an error: the call succeeds and the reason stays empty.
    EXPECT_TRUE(ListPrintQueues(list)) << list.error.reason.Data();
    EXPECT_EQ(list.queues.Count(), 0);
    EXPECT_STREQ(list.error.reason.Data(), "");
}

TEST(PrintQueues, APrintSystemOutOfReachIsAFailureWithItsWords)
{
    cupsSetServer("/tmp/kalto-no-print-server/cups.sock");
    // Starting with one entry gives the count of 0 below its meaning: a failed listing empties the
    // list and does not leave old queues in it.
    PrintQueueList list = MadeUpList();
    EXPECT_FALSE(ListPrintQueues(list));
    EXPECT_EQ(list.queues.Count(), 0);
    EXPECT_STRNE(list.error.reason.Data(), "");
    // Null returns the print client to its default server.
    cupsSetServer(nullptr);
}

// The print client says "Host is down" of every connection it cannot make;
// a refused one, or a socket that is not there, is the print service out of
// reach, with what the system answered.
TEST(PrintQueues, AServiceThatRefusesTheConnectionIsUnreachableWithTheSystemsReason)
{
    const struct {
        RefusingPrintServer::Kind kind;
        // The errno the connection attempt ends with; its strerror text is what the reason must
        // hold. ENOENT belongs to the socket that does not exist, ECONNREFUSED to the two that do
        // not accept.
        int reason;
    } cases[] = {
        {RefusingPrintServer::TCP_PORT, ECONNREFUSED},
        {RefusingPrintServer::LOCAL_SOCKET, ECONNREFUSED},
        {RefusingPrintServer::NO_SOCKET, ENOENT},
    };
    for (const auto& c : cases) {
        RefusingPrintServer server(c.kind);
        ASSERT_TRUE(server.Ready());
        SCOPED_TRACE(server.Address());
        PrintQueueList list = MadeUpList();
        EXPECT_FALSE(ListPrintQueues(list));
        EXPECT_EQ(list.queues.Count(), 0);
        EXPECT_TRUE(list.error.unreachable);
        EXPECT_STREQ(list.error.reason.Data(), std::strerror(c.reason));

        // Opening a queue has to fail in the same way as listing: no sink, and the same flag and
        // reason in the error passed in.
        PrintSystemError error;
        std::unique_ptr<RawPrintSink> queue(OpenPrintQueue("capture", error));
        EXPECT_FALSE(queue);
        EXPECT_TRUE(error.unreachable);
        EXPECT_STREQ(error.reason.Data(), std::strerror(c.reason));
    }
}

TEST_F(PrintServerTest, ARawJobArrivesUnchangedUnderItsDocumentName)
{
    PrintSystemError error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue(TestPrintServer::QueueName(), error));
    ASSERT_TRUE(queue) << error.reason.Data();
    ASSERT_TRUE(queue->StartJob("Braille pages")) << queue->Error().Data();
    for (const char* page : {"p1 a\np1 b", "p2", "p3 a\n\np3 c"})
        ASSERT_TRUE(SendPrinterPage(*queue, ByteString(page))) << queue->Error().Data();
    ASSERT_TRUE(queue->FinishJob()) << queue->Error().Data();

    std::string captured;
    ASSERT_TRUE(server_.WaitForCapture(captured));
    // Only the form feed that ends a page stands between it and the next, so the second page is
    // just p2 and a form feed. The empty line in the third page remains as a CR LF of its own.
    EXPECT_EQ(captured, "p1 a\r\np1 b\fp2\fp3 a\r\n\r\np3 c\f");
    EXPECT_EQ(OnlyJobTitle(), "Braille pages");
}

TEST_F(PrintServerTest, AnUnknownQueueCannotBeOpened)
{
    PrintSystemError error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue("no-such-queue", error));
    EXPECT_FALSE(queue);
    EXPECT_STRNE(error.reason.Data(), "");
    // The server did answer and only the queue is missing, so this must not be reported as a
    // service out of reach.
    EXPECT_FALSE(error.unreachable);
    EXPECT_EQ(OnlyJobTitle(), "(no job)");
    EXPECT_TRUE(server_.NothingCaptured());
}

TEST_F(PrintServerTest, AJobLeftUnfinishedIsCancelledAndNeverPrinted)
{
    PrintSystemError error;
    std::unique_ptr<RawPrintSink> queue(OpenPrintQueue(TestPrintServer::QueueName(), error));
    ASSERT_TRUE(queue) << error.reason.Data();
    ASSERT_TRUE(queue->StartJob("abandoned"));
    // The page is accepted, so the job holds data when it is dropped and the empty capture below
    // is not simply due to an empty job.
    ASSERT_TRUE(SendPrinterPage(*queue, ByteString("half")));
    // Destroying the sink with its job still open is what cancels the job, so a sink has to live
    // until FinishJob if its pages are to be printed.
    queue.reset();
    EXPECT_EQ(OnlyJobState(), IPP_JSTATE_CANCELED);
    EXPECT_TRUE(server_.NothingCaptured());
}

}  // namespace
