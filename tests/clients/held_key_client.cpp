// A held key under real X11 key repeat acts as one press of it would: the X server repeats the
// key, and Qt passes some repeats on as a release and a new press.

#include "held_key.h"

class HeldKeyClient : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { log_.clearTrace(); }
    // A failed case shows what the window saw of keys, focus and input method, in order.
    void cleanup() {
        if (QTest::currentTestFailed()) {
            log_.printTrace();
        }
    }
    void heldKeyActsAsOnePress_data() { addHoldRows(false); }
    void heldKeyActsAsOnePress();

private:
    XKeys keys_;
    KeyLog log_;
};

void HeldKeyClient::initTestCase() {
    QVERIFY2(keys_.connected(), "no X display");
    // A desktop's repeat rate, with a shorter wait before the first repeat; Qt disguises
    // repeats more often at this rate than at quicker ones.
    keys_.setRepeat(250, 40);
}

void HeldKeyClient::heldKeyActsAsOnePress() {
    checkHeldKeyActsAsOnePress(keys_, log_, false);
}

QTEST_MAIN(HeldKeyClient)
#include "held_key_client.moc"
