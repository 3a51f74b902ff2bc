// The two envelopes, and what the log and the monitor may see of a request.
#include "http/cmonitorlogger.h"
#include "http/filereply.h"
#include "http/jsonreader.h"
#include "http/requesttext.h"
#include "tests/support/fakecontext.h"
#include "tests/support/testrunner.h"

class TstServiceReply : public QObject
{
    Q_OBJECT

private slots:
    void envelope_data()
    {
        const Rows<QByteArray, int, bool, int> row{"body", "status", "ok", "code"};
        const int none = ServiceReply::NoCode;
        row("success", R"({"code":0,"data":{}})", 200, true, 0);
        row("no code", R"({"data":{}})", 200, true, 0);
        row("null code", R"({"code":null})", 200, true, 0);
        row("zero in text", R"({"code":"0"})", 200, true, 0);
        row("failure", R"({"code":10002})", 200, false, 10002);
        row("failure in text", R"({"code":"10003"})", 200, false, 10003);
        row("code of another kind", R"({"code":[]})", 200, false, none);
        row("code too large", R"({"code":4294967296})", 200, false, none);
        row("status 300", R"({"code":0})", 300, true, 0);
        row("status 301", R"({"code":0})", 301, false, none);
        row("no status", R"({"code":0})", 0, false, none);
        row("no body", QByteArray(), 204, false, none);
        row("page", "<html>", 200, false, none);
    }

    void envelope()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const ServiceReply reply = ServiceReply::decode(body, status);
        QTEST(reply.ok, "ok");
        QTEST(reply.code, "code");
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, body);
        QCOMPARE(reply.error.isEmpty(),
                 reply.code != ServiceReply::NoCode || JsonReader::has(reply.root, "code"));
    }

    void missingDataIsEmpty()
    {
        for (const char *body : {R"({"code":0})", R"({"code":0,"data":null})", "x"}) {
            const ServiceReply reply = ServiceReply::decode(body, 200);
            QVERIFY2(reply.data().isObject() && reply.data().empty(), body);
        }
    }

    void dataOfAnyKindIsKept()
    {
        QVERIFY(ServiceReply::decode(R"({"code":0,"data":false})", 200).data().isBool());
        QCOMPARE(ServiceReply::decode(R"({"code":0,"data":[1,2]})", 200).data().size(), 2u);
    }

    void fileEnvelope_data()
    {
        const Rows<QByteArray, bool, int, QString, QString> row{"body", "ok", "code", "message",
                                                                "name"};
        row("success", R"({"SNRetCode":"0","SNRetMsg":"","result":{"n":"a"}})", true, 0, "", "a");
        row("payload in data", R"({"SNRetCode":0,"data":{"n":"b"}})", true, 0, "", "b");
        row("failure", R"({"SNRetCode":"1","SNRetMsg":"too large","errorCode":"E01"})", false, 1,
            "too large", "");
        row("failure without a text", R"({"SNRetCode":"1","errorCode":"E01"})", false, 1, "E01",
            "");
        row("the other envelope", R"({"code":10001})", false, 10001, "", "");
        row("neither envelope", R"({"result":{"n":"c"}})", false, ServiceReply::NoCode, "", "");
    }

    void fileEnvelope()
    {
        QFETCH(QByteArray, body);
        const FileReply reply = FileReply::of(ServiceReply::decode(body, 200));
        QTEST(reply.ok, "ok");
        QTEST(reply.code, "code");
        QTEST(reply.message, "message");
        QTEST(JsonReader::text(reply.result, "n"), "name");
    }

    void messagesLoseQueries_data()
    {
        const Rows<QString, QString> row{"message", "shown"};
        row("server's refusal",
            "Error transferring https://h.example/a?ticket=ST 1 - x - server replied: Not Found",
            "Error transferring https://h.example/a - server replied: Not Found");
        row("address at the end", "no answer from http://h.example/a?t=1#f",
            "no answer from http://h.example/a");
        row("user information", "https://u:secret@h.example/ is gone",
            "https://h.example/ is gone");
        row("no address", "Connection refused?", "Connection refused?");
    }

    void messagesLoseQueries()
    {
        QFETCH(QString, message);
        QTEST(RequestText::message(message), "shown");
    }

    void monitorKeepsTheLast()
    {
        CMonitorLogger &logger = CMonitorLogger::instance();
        MonitorRecord record;
        for (int i = 0; i < CMonitorLogger::Capacity + 30; ++i) {
            record.Length = i;
            logger.add(record);
        }
        const QVector<MonitorRecord> records = logger.records();
        QCOMPARE(records.size(), CMonitorLogger::Capacity);
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i).Length, qint64(30 + i));
    }

    void monitorSeesEachRequestOnceAndNoSecret()
    {
        FakeContext host;
        const HostContextScope scope(&host);
        const QString address = QStringLiteral("https://u:pw@h.example:8443/a%2Fb?ticket=ST-1#x");
        RequestTiming timing("GET", QUrl(address), 17);
        timing.finish(404, 5, QLatin1String("Error transferring ") + address);
        timing.finish(200, 6, QString());

        QCOMPARE(host.webRequests.size(), 1);
        const WebRequestRecord &seen = host.webRequests.first();
        QCOMPARE(seen.address, QStringLiteral("https://h.example:8443/a%2Fb"));
        QCOMPARE(seen.method, QStringLiteral("GET"));
        QCOMPARE(seen.status, 404);
        QCOMPARE(seen.sent, qint64(17));
        const MonitorRecord kept = CMonitorLogger::instance().records().last();
        QCOMPARE(kept.Length, qint64(5));
        QCOMPARE(kept.BeginTime.size(), 17);
        QVERIFY(kept.BeginTime <= kept.EndTime);
        for (const QString &text : {seen.error, kept.ErrorInfo}) {
            QVERIFY(!text.isEmpty());
            QVERIFY2(!text.contains(QLatin1String("ST-1")), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("pw")), qPrintable(text));
        }
    }
};

FRIENDUI_TEST(TstServiceReply)
#include "tst_servicereply.moc"
