// Which address a service has, with and without a file.
#include "http/serviceaddresses.h"
#include "tests/http/servicefixture.h"
#include "tests/support/testrunner.h"

#include <QSet>
#include <QTest>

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
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::newRow("doubled slash")
            << "/roster/batchAddFriendUrl"
            << "https://center.im.invalid/center/roster//batchCreateRosterItem.do";
        QTest::newRow("odd spelling") << "/logupload/motitorCustom"
                                      << "https://monitor.im.invalid/customSDK.gif";
        QTest::newRow("ticket service") << "/Passport/loginurl"
                                        << "https://ids.im.invalid/ids/login";
        QTest::newRow("codes") << "/Passport/verifycodeurl"
                               << "https://vcs.im.invalid/vcs/imageCode.htm";
        QTest::newRow("plain HTTP") << "/Passport/imauthurl"
                                    << "http://center.im.invalid/center/auth";
        QTest::newRow("by way of the log-in")
            << "/enterprise/enterpriseBackgroundSingleUrl"
            << "https://ids.im.invalid/ids/login?service=https%3A%2F%2Fweb.im.invalid%2Feadmin-web";
        QTest::newRow("left to the file") << "/ImportTemp/importTemplateUrl"
                                          << "";
        QTest::newRow("case of the letters") << "/passport/loginurl"
                                             << "";
        QTest::newRow("unknown") << "/no/such"
                                 << "";
    }

    void builtIn()
    {
        QFETCH(QString, key);
        const ServiceFixture fixture;
        fixture.write("");
        QTEST(ServiceAddresses::address(key), "address");
    }

    void ofTheFile_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("address");
        QTest::newRow("address") << QByteArray("[vote]\ncreateVote=https://v.example/x?a=1\n")
                                 << "https://v.example/x?a=1";
        QTest::newRow("empty is not the built-in") << QByteArray("[vote]\ncreateVote=\n") << "";
        QTest::newRow("comma") << QByteArray("[vote]\ncreateVote=https://v.example/a,b\n")
                               << "https://v.example/a,b";
        QTest::newRow("blanks around")
            << QByteArray("[vote]\ncreateVote=\" https://v.example/x \"\n")
            << "https://v.example/x";
        QTest::newRow("local file")
            << QByteArray("[vote]\ncreateVote=file:///etc/hostname\n") << "";
        QTest::newRow("no scheme") << QByteArray("[vote]\ncreateVote=v.example/x\n") << "";
        QTest::newRow("script") << QByteArray("[vote]\ncreateVote=\"javascript:alert(1)\"\n") << "";
        QTest::newRow("another host") << QByteArray("[Hosts]\ncenter=https://c.example:8443/\n")
                                      << "https://c.example:8443/center/vote/createVote.do";
        QTest::newRow("host below a path") << QByteArray("[Hosts]\ncenter=https://c.example/im\n")
                                           << "https://c.example/im/center/vote/createVote.do";
        QTest::newRow("host refused") << QByteArray("[Hosts]\ncenter=ftp://c.example\n") << "";
        QTest::newRow("host without letters") << QByteArray("[Hosts]\ncenter=https://\n") << "";
    }

    void ofTheFile()
    {
        QFETCH(QByteArray, ini);
        const ServiceFixture fixture;
        fixture.write(ini);
        QTEST(ServiceAddresses::address("/vote/createVote"), "address");
    }

    void plainServicesLeaveThePortOfHttps()
    {
        const ServiceFixture fixture;
        fixture.write("[Hosts]\ncenter=https://c.example:8443\n");
        QCOMPARE(ServiceAddresses::address("/Passport/imauthurl"),
                 QStringLiteral("http://c.example/center/auth"));
        fixture.write("[Hosts]\ncenter=http://c.example:8080\n");
        QCOMPARE(ServiceAddresses::address("/Passport/imauthurl"),
                 QStringLiteral("http://c.example:8080/center/auth"));
    }

    void changesOfTheFileAreSeen()
    {
        const ServiceFixture fixture;
        fixture.write("[vote]\ncreateVote=https://one.example/\n");
        QCOMPARE(ServiceAddresses::address("/vote/createVote"),
                 QStringLiteral("https://one.example/"));
        fixture.write("[vote]\ncreateVote=https://another.example/\n");
        QCOMPARE(ServiceAddresses::address("/vote/createVote"),
                 QStringLiteral("https://another.example/"));
    }

    void valuesThatAreNoAddresses()
    {
        const ServiceFixture fixture;
        fixture.write("[Passport]\nclient_id=friendui-host\n");
        QCOMPARE(ServiceAddresses::value("/Passport/client_id"), QStringLiteral("friendui-host"));
        QVERIFY(ServiceAddresses::address("/Passport/client_id").isEmpty());
    }

    void serviceHosts_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("host") << QUrl(QStringLiteral("https://c.example:8443/any/page")) << true;
        QTest::newRow("built-in host") << QUrl(QStringLiteral("https://ids.im.invalid/")) << true;
        QTest::newRow("standard port written")
            << QUrl(QStringLiteral("https://ids.im.invalid:443/")) << true;
        QTest::newRow("single service") << QUrl(QStringLiteral("http://s.example/other")) << true;
        QTest::newRow("letters of the host")
            << QUrl(QStringLiteral("https://C.Example:8443/")) << true;
        QTest::newRow("another port") << QUrl(QStringLiteral("https://c.example/")) << false;
        QTest::newRow("another scheme") << QUrl(QStringLiteral("http://c.example:8443/")) << false;
        QTest::newRow("begins alike")
            << QUrl(QStringLiteral("https://c.example.evil:8443/")) << false;
        QTest::newRow("user of that name")
            << QUrl(QStringLiteral("https://c.example:8443@evil/")) << false;
        QTest::newRow("replaced host")
            << QUrl(QStringLiteral("https://center.im.invalid/")) << false;
        QTest::newRow("nothing") << QUrl() << false;
    }

    void serviceHosts()
    {
        QFETCH(QUrl, url);
        const ServiceFixture fixture;
        fixture.write("[Hosts]\ncenter=https://c.example:8443\n"
                      "[searchOrg]\nsearchorgurl=http://s.example/center/org/searchOrg.do\n");
        QTEST(ServiceAddresses::isServiceHost(url), "trusted");
    }
};

FRIENDUI_TEST(TstServiceAddresses)
#include "tst_serviceaddresses.moc"
