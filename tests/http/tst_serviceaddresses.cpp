// Which address a service has, with and without a file.
#include "http/serviceaddresses.h"
#include "tests/http/servicefixture.h"
#include "tests/support/testrunner.h"

#include <QSet>

class TstServiceAddresses : public QObject
{
    Q_OBJECT

private slots:
    void catalogueIsWhole()
    {
        const QStringList with = ServiceAddresses::keysWithAddress();
        const QStringList without = ServiceAddresses::keysWithoutAddress();
        QCOMPARE(with.size(), 174);
        QCOMPARE(without.size(), 65);
        const QStringList all = with + without;
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 239);
        int plain = 0;
        QStringList none;
        for (const QString &key : with) {
            const QUrl url(ServiceAddresses::builtInAddress(key));
            if (!url.host().endsWith(QLatin1String(".im.invalid")))
                none += key;
            plain += url.scheme() == QLatin1String("http");
        }
        QCOMPARE(none, QStringList(QStringLiteral("/ImportTemp/importTemplateUrl")));
        QCOMPARE(plain, 5);
        for (const QString &key : without)
            QVERIFY2(ServiceAddresses::builtInAddress(key).isEmpty(), qPrintable(key));
    }

    void builtIn_data()
    {
        const Rows<QString, QString> row{"key", "address"};
        row("doubled slash", "/roster/batchAddFriendUrl",
            "https://center.im.invalid/center/roster//batchCreateRosterItem.do");
        row("plain HTTP", "/Passport/imauthurl", "http://center.im.invalid/center/auth");
        row("by way of the log-in", "/enterprise/enterpriseBackgroundSingleUrl",
            "https://ids.im.invalid/ids/login?service=https%3A%2F%2Fweb.im.invalid%2Feadmin-web");
        row("left to the file", "/ImportTemp/importTemplateUrl", "");
        row("case of the letters", "/passport/loginurl", "");
        row("unknown", "/no/such", "");
    }

    void builtIn()
    {
        QFETCH(QString, key);
        ServiceFixture fixture;
        fixture.write("");
        QTEST(ServiceAddresses::address(key), "address");
    }

    void ofTheFile_data()
    {
        const Rows<QByteArray, QString> row{"ini", "address"};
        row("address", "[vote]\ncreateVote=https://v.example/x?a=1\n", "https://v.example/x?a=1");
        row("empty is not the built-in", "[vote]\ncreateVote=\n", "");
        row("comma", "[vote]\ncreateVote=https://v.example/a,b\n", "https://v.example/a,b");
        row("blanks around", "[vote]\ncreateVote=\" https://v.example/x \"\n",
            "https://v.example/x");
        row("local file", "[vote]\ncreateVote=file:///etc/hostname\n", "");
        row("no scheme", "[vote]\ncreateVote=v.example/x\n", "");
        row("script", "[vote]\ncreateVote=\"javascript:alert(1)\"\n", "");
        row("another host", "[Hosts]\ncenter=https://c.example:8443/\n",
            "https://c.example:8443/center/vote/createVote.do");
        row("host below a path", "[Hosts]\ncenter=https://c.example/im\n",
            "https://c.example/im/center/vote/createVote.do");
        row("host refused", "[Hosts]\ncenter=ftp://c.example\n", "");
        row("host without letters", "[Hosts]\ncenter=https://\n", "");
    }

    void ofTheFile()
    {
        QFETCH(QByteArray, ini);
        ServiceFixture fixture;
        fixture.write(ini);
        QTEST(ServiceAddresses::address("/vote/createVote"), "address");
    }

    void plainServicesLeaveThePortOfHttps()
    {
        ServiceFixture fixture;
        fixture.write("[Hosts]\ncenter=https://c.example:8443\n");
        QCOMPARE(ServiceAddresses::address("/Passport/imauthurl"),
                 QStringLiteral("http://c.example/center/auth"));
        fixture.write("[Hosts]\ncenter=http://c.example:8080\n");
        QCOMPARE(ServiceAddresses::address("/Passport/imauthurl"),
                 QStringLiteral("http://c.example:8080/center/auth"));
    }

    void changesOfTheFileAreSeen()
    {
        ServiceFixture fixture;
        fixture.write("[vote]\ncreateVote=https://one.example/\n");
        QCOMPARE(ServiceAddresses::address("/vote/createVote"),
                 QStringLiteral("https://one.example/"));
        fixture.write("[vote]\ncreateVote=https://another.example/\n");
        QCOMPARE(ServiceAddresses::address("/vote/createVote"),
                 QStringLiteral("https://another.example/"));
    }

    void valuesThatAreNoAddresses()
    {
        ServiceFixture fixture;
        fixture.write("[Passport]\nclient_id=friendui-host\n");
        QCOMPARE(ServiceAddresses::value("/Passport/client_id"), QStringLiteral("friendui-host"));
        QVERIFY(ServiceAddresses::address("/Passport/client_id").isEmpty());
    }

    void serviceHosts_data()
    {
        const Rows<QUrl, bool> row{"url", "trusted"};
        row("host", QUrl(QStringLiteral("https://c.example:8443/any/page")), true);
        row("built-in host", QUrl(QStringLiteral("https://ids.im.invalid/")), true);
        row("standard port written", QUrl(QStringLiteral("https://ids.im.invalid:443/")), true);
        row("single service", QUrl(QStringLiteral("http://s.example/other")), true);
        row("letters of the host", QUrl(QStringLiteral("https://C.Example:8443/")), true);
        row("another port", QUrl(QStringLiteral("https://c.example/")), false);
        row("another scheme", QUrl(QStringLiteral("http://c.example:8443/")), false);
        row("begins alike", QUrl(QStringLiteral("https://c.example.evil:8443/")), false);
        row("user of that name", QUrl(QStringLiteral("https://c.example:8443@evil/")), false);
        row("replaced host", QUrl(QStringLiteral("https://center.im.invalid/")), false);
        row("nothing", QUrl(), false);
    }

    void serviceHosts()
    {
        QFETCH(QUrl, url);
        ServiceFixture fixture;
        fixture.write("[Hosts]\ncenter=https://c.example:8443\n"
                      "[searchOrg]\nsearchorgurl=http://s.example/center/org/searchOrg.do\n");
        QTEST(ServiceAddresses::isServiceHost(url), "trusted");
    }
};

FRIENDUI_TEST(TstServiceAddresses)
#include "tst_serviceaddresses.moc"
