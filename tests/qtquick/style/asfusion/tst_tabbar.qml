import QtQuick
import QtTest
import QtQuick.Controls.Fusion as F
import org.vyr.quilt as Q

// A tab bar whose first tab the application gives a width of its own.
TestCase {
    id: testCase
    name: "TabBarAsFusion"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: fusionBar
        F.TabBar {
            F.TabButton { text: "First"; width: 65 }
            F.TabButton { text: "Second" }
            F.TabButton { text: "Third" }
        }
    }
    Component {
        id: ourBar
        Q.TabBar {
            Q.TabButton { text: "First"; width: 65 }
            Q.TabButton { text: "Second" }
            Q.TabButton { text: "Third" }
        }
    }

    function test_tabOfAGivenWidth_data() {
        const rows = []
        for (const width of [undefined, 300]) {
            for (const spacing of [0, 1, 10]) {
                rows.push({ tag: `${width ? "300 wide" : "at its own width"}, spacing ${spacing}`, width: width,
                            spacing: spacing })
            }
        }
        return rows
    }

    // The tab keeps the width given, the next tab starts a spacing after
    // it, and nothing is printed. Where the bar is wide enough for every
    // tab, the others share the rest as under Fusion; a bar left at its own
    // width is as wide as its tabs' own widths (ours squeeze no tab: a bar
    // too narrow for them scrolls).
    function test_tabOfAGivenWidth(data) {
        failOnWarning(/.*/)
        const [fusion, ours] = [fusionBar, ourBar].map(component => {
            const properties = { x: 20, y: 20, spacing: data.spacing }
            if (data.width)
                properties.width = data.width
            const bar = createTemporaryObject(component, testCase, properties)
            verify(bar)
            waitForItemPolished(bar.contentItem)
            const tabs = []
            for (let i = 0; i < bar.count; ++i)
                tabs.push([bar.itemAt(i).x, bar.itemAt(i).width])
            return JSON.stringify(data.width ? tabs : [tabs[0], tabs[1][0]])
        })
        compare(ours, fusion)
    }
}
