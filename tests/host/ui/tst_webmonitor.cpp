// The list of web requests: what is masked, what is kept, filter, copying.
#include "host/eventmonitor/webmask.h"
#include "host/eventmonitor/webmonitor.h"
#include "host/eventmonitor/webrequestmodel.h"
#include "host/serviceevents.h"
#include "host/weblog.h"
#include "tests/support/testrunner.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableView>

namespace {

constexpr auto FailOnFault = QAbstractItemModelTester::FailureReportingMode::QtTest;

WebRequestRecord request(const QString &address, int status = 200)
{
    WebRequestRecord record;
    record.method = QStringLiteral("POST");
    record.address = address;
    record.time = QStringLiteral("2024-05-06 07:08:09.010");
    record.status = status;
    record.duration = 12;
    record.sent = 34;
    record.received = 56;
    return record;
}

QString address(int number)
{
    return QStringLiteral("https://127.0.0.1:1/%1").arg(number);
}

QString cell(const QAbstractItemModel &model, int row, int column)
{
    return model.index(row, column).data().toString();
}

} // namespace

class TstWebMonitor : public QObject
{
    Q_OBJECT

private slots:
    void addressesAreMasked_data()
    {
        const Rows<QString, QString> row{"address", "shown"};
        row("nothing to mask", "https://im.example:8443/center/a.do",
            "https://im.example:8443/center/a.do");
        row("query", "https://im.example/ids/login?service=x&ticket=TGT-1",
            QString::fromUtf8("https://im.example/ids/login?…"));
        row("user", "https://anna:pa@ss@im.example/a@b", "https://im.example/a@b");
        row("user without a path", "https://anna:pass@im.example", "https://im.example");
        row("fragment", "https://im.example/a#token=1", "https://im.example/a");
        row("user behind a query", "https://im.example?x@y",
            QString::fromUtf8("https://im.example?…"));
        row("broken", "https://[anna:pass@/x?secret", QString::fromUtf8("https:///x?…"));
        row("no scheme", "anna:pass@im.example/x", "im.example/x");
        row("lines", "https://im.example/a\r\nb", "https://im.example/a b");
        row("empty", "", "");
    }
    void addressesAreMasked()
    {
        QFETCH(QString, address);
        QTEST(WebMask::address(address), "shown");
    }

    void textsAreMasked_data()
    {
        const Rows<QString, QString> row{"text", "shown"};
        row("what the network says",
            "Error transferring https://a:b@im.example/x?ticket=1 - server replied: Not Found",
            QString::fromUtf8("Error transferring https://im.example/x?… - server replied: "
                              "Not Found"));
        row("cookies", "imAuthId=abc; IMTGC=TGT-1; im_ids_r_me=r; lang=en",
            "imAuthId=***; IMTGC=***; im_ids_r_me=***; lang=en");
        row("authorisation", "Authorization: Basic dXNlcjpwYXNz refused",
            "Authorization: *** refused");
        row("password", "userName=u1&password=5f4dcc3b&x=1", "userName=u1&password=***&x=1");
        row("harmless", "status=500: later", "status=500: later");
    }
    void textsAreMasked()
    {
        QFETCH(QString, text);
        QTEST(WebMask::text(text), "shown");
    }

    void theModuleIsNotTrusted()
    {
        WebRequestModel model;
        WebRequestRecord record = request(QStringLiteral("https://a:b@h/") + QString(99999, u'x'));
        record.method = QString(5000, QLatin1Char('G'));
        record.error = QStringLiteral("token=abc ") + QString(99999, u'y');
        model.record(record);
        model.flush();
        const QString all = model.asText({0});
        QVERIFY(all.size() < 2000);
        QVERIFY(!all.contains(QLatin1String("abc")) && !all.contains(QLatin1String("a:b")));
    }

    void aBurstIsShownAsAWhole()
    {
        WebLog log;
        WebMonitor monitor(&log);
        monitor.resize(900, 300);
        monitor.show();
        const QSignalSpy inserted(monitor.model(), &QAbstractItemModel::rowsInserted);
        for (int i = 0; i < 5000; ++i)
            emit log.recorded(request(address(i)));
        QTRY_COMPARE(monitor.model()->rowCount(), WebRequestModel::DefaultCapacity);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(monitor.model()->dropped(), qint64(3000));
        QCOMPARE(cell(*monitor.model(), 0, WebRequestModel::Address), address(3000));
        QCOMPARE(cell(*monitor.model(), 1999, WebRequestModel::Address), address(4999));
    }

    void filterAndCopy()
    {
        WebLog log;
        WebMonitor monitor(&log);
        monitor.resize(900, 300);
        monitor.show();
        emit log.recorded(request(QStringLiteral("https://h/searchOrg.do")));
        WebRequestRecord failed = request(QStringLiteral("https://h/locateOrg.do"), 0);
        failed.error = QStringLiteral("Connection refused");
        emit log.recorded(failed);
        QTRY_COMPARE(monitor.table()->model()->rowCount(), 2);

        QTest::keyClicks(monitor.findChild<QLineEdit *>(QStringLiteral("webTextFilter")),
                         QStringLiteral("LOCATE refused"));
        QTRY_COMPARE(monitor.table()->model()->rowCount(), 1);
        monitor.table()->setFocus();
        monitor.table()->selectRow(0);
        QTest::keyClick(monitor.table(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromUtf8("2024-05-06 07:08:09.010\tPOST\t–\t12\t34\t56\t"
                                   "https://h/locateOrg.do\tConnection refused"));
    }

    void waitingForNewsIsNoNews()
    {
        WebLog log;
        WebMonitor monitor(&log);
        emit log.recorded(request(QStringLiteral("https://127.0.0.1:1") + ServiceEvents::path()));
        emit log.recorded(
            request(QStringLiteral("https://127.0.0.1:1") + ServiceEvents::path(), 500));
        monitor.model()->flush();
        QCOMPARE(monitor.model()->rowCount(), 1);
    }
};

FRIENDUI_TEST(TstWebMonitor)
#include "tst_webmonitor.moc"
