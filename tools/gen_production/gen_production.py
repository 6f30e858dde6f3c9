#!/usr/bin/env python3
# Writes the surface production world (content/scenes/Ascentia/production.json) and its tables (gains,
# spot prices, area prices, upgrade tables) from the layout below. Run it after changing the layout:
#   python3 tools/gen_production/gen_production.py
import json, os, math
C=os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','..','content')
def dump(path, obj):
    full=os.path.join(C,path); os.makedirs(os.path.dirname(full),exist_ok=True)
    with open(full,'w') as f: json.dump(obj,f,indent=1); f.write('\n')

P1=[20,35,50,75,120,180,280,435,675,1045,1620,2515,3900,6055,9395,14580,22625,35105,54475,84550,131220]
def steps(a,b,n): return [round(a+(b-a)*i/(n-1),2) for i in range(n)]
def upg(t,mult,values,unit):
    return {"type":t,"level":0,"price":[p*mult for p in P1][:len(values)],"values":values,"aditionalValueText":unit}
SPEED=steps(1,3,21); FREQ=steps(1,3,21); QUAL=[10*i for i in range(21)]
tables={'houses':[('Frequency',FREQ,'x'),('Speed',SPEED,'x')],'desk':[('Quality',QUAL,'%'),('Speed',SPEED,'x')],
 'organs':[('Speed',SPEED,'x'),('Quality',QUAL,'%')],'salt':[('Speed',SPEED,'x'),('Quality',QUAL,'%')],
 'wrap':[('Speed',SPEED,'x'),('Quality',QUAL,'%')],'altar':[('Quality',QUAL,'%')],'none':[]}
for area,mult in (('p1',1),('p2',8),('p3',40)):
    for name,kinds in tables.items():
        if name=='none' and area!='p1': continue
        dump(f'assets/upgrades/{area}_{name}.json',{"type":"UpgradesSO","name":f"{area}_{name}","fields":{"curveSO":"asset:curves",
          "upgradesInfo":{"name":name.capitalize(),"description":f"{area.upper()} {name}","consumableType":"CleanMoney",
          "upgrades":[upg(t,mult,v,u) for t,v,u in kinds]},"intArray_Value":[],"intArray_Price":[]}})
bp=[50]
for i in range(10): bp.append(int(math.ceil(bp[-1]*2.41/5)*5))
dump('assets/upgrades/b2_builders.json',{"type":"UpgradesSO","name":"b2_builders","fields":{"curveSO":"asset:curves",
  "upgradesInfo":{"name":"Builders","description":"B2 builders","consumableType":"CleanMoney",
  "upgrades":[{"type":"Speed","level":0,"price":bp,"values":steps(1,2,11),"aditionalValueText":"x"}]},"intArray_Value":[],"intArray_Price":[]}})
for n,p in (('p1',0),('p2',5000),('p3',60000),('b2',0)):
    dump(f'assets/areas/{n}.json',{"type":"AreaInfo","name":n,"fields":{"price":p,"priceType":"CleanMoney"}})
G=[2,4,5,6,8,15]
types=["ResourceSpawn","ResourceDelivery","Facility1","Facility2","Facility3","FinalDelivery"]
gareas=[]
for name,m in (('P1',1),('P2',8),('P3',40)):
    gareas.append({"name":name,"steps":[{"type":t,"value":g*m} for t,g in zip(types,G)]})
gareas.append({"name":"U1","steps":[]}); gareas.append({"name":"B2","steps":[]})
dump('assets/gains.json',{"type":"GainsSO","name":"gains","fields":{"areas":gareas}})
def fsp(name,spots): return {"name":name,"spots":spots}
p1f=[fsp('Houses',[0,150,300,450]),fsp('MafiaHouses',[0,0]),fsp('Desk',[0]),fsp('Organs',[0,200,400]),fsp('Salt',[0,250,500]),fsp('Wrap',[0,300,600]),fsp('Altar',[0,400]),fsp('Elevator',[0,0,0,0])]
def scaled(m): return [fsp(f['name'],[s*m for s in f['spots']]) for f in p1f if f['name'] not in ('MafiaHouses','Elevator')]
dump('assets/work_spots_values.json',{"type":"WorkSpotsValues","name":"work_spots_values","fields":{"curveSO":"asset:curves",
 "areas":[{"name":"P1","facilities":p1f},{"name":"P2","facilities":scaled(8)},{"name":"P3","facilities":scaled(40)},{"name":"U1","facilities":[]},{"name":"B2","facilities":[fsp('BuilderYard',[0,0,0,0])]}],
 "builders":[{"spots":[]},{"spots":[]},{"spots":[]},{"spots":[]},{"spots":[0,250,500,1000]}]}})

# ---------------- scene ----------------
def rend(shape,size,color): return {"type":"Renderer","fields":{"shape":shape,"size":size,"color":color}}
def obj(id,pos=None,comps=None,children=None,active=None):
    o={"id":id}
    if pos is not None: o["pos"]=[round(v,3) for v in pos]
    if active is not None: o["active"]=active
    if comps: o["components"]=comps
    if children: o["children"]=children
    return o
def path(id,pts,cls="Waypoints",extra=None,types=None):
    kids=[]; refs=[]
    for i,p in enumerate(pts):
        pt={"type":"Point"}
        if types and types.get(i): pt["fields"]={"pointType":types[i]}
        kids.append(obj(f"P{i}",p,[pt]))
    return kids
def add(a,b): return [a[0]+b[0],a[1]+b[1],a[2]+b[2]]

def worker_obj(cls,color,extra_fields=None,carry=False):
    f={}
    if extra_fields: f.update(extra_fields)
    kids=[obj("Body",[0,0.8,0],[rend("cylinder",[0.6,1.6,0.6],color)]),
          obj("Head",[0,1.8,0],[rend("sphere",[0.5,0.5,0.5],"#F1C27DFF")]),
          obj("Trail",[0,0.3,-0.6],[rend("box",[0.3,0.1,0.8],"#FFFFFF88")],active=False)]
    if carry:
        kids.append(obj("Deliver",[0,1.0,0.55],[rend("box",[0.5,0.5,0.9],"#ECEFF1FF")]))
        kids.append(obj("Retrieve",[0,2.2,0],[rend("sphere",[0.35,0.35,0.35],"#FFD54FFF")],active=False))
    return kids

class Area:
    def __init__(s,name,origin,ind): s.name=name; s.o=origin; s.ind=ind; s.facilities=[]
    def w(s,p): return add(s.o,p)

def build_area(name,title,ind,origin,mafia,unlocked,prefix,builder=None,blocks=0,button=False):
    A=lambda p: [p[0],p[1],p[2]]  # local coords; objects are children of the area root
    R=f"@{name}.Socket"
    facs=[]; fac_objs=[]
    def facility_ref(fid): return f"{R}.{fid}"
    # ---- houses
    houses=[]
    hx=[-12,-9,-6,-3]
    for i,x in enumerate(hx):
        sid=f"Spot{i}"; base=f"{R}.Houses.{sid}"
        wp=[[x,0,-11],[x,0,-14],[2.5,0,-14]]
        rp=[[x,0,-11],[x,0,-8.5],[-13.5,0,-8.5],[-13.5,0,9.5],[-0.5,0,9.5]]
        kids=[obj("House",[x,1,-11],[rend("box",[2.2,2,2.2],"#A1887FFF")]),
              obj("Socket",[x,0,-11]),
              obj("Path",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Path.P{j}:Point" for j in range(len(wp))]}}],path("Path",wp)),
              obj("Return",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Return.P{j}:Point" for j in range(len(rp))]}}],path("Return",rp)),
              obj("Client",[x,0,-11],[{"type":"SpawnWorker","fields":{"trail":f"{base}.Client.Trail","deliverObject":f"{base}.Client.Deliver","retrieveObject":f"{base}.Client.Retrieve"}}],worker_obj("SpawnWorker","#FF8A65FF",carry=True))]
        if i>=2: kids.append(obj("Ghost",[x,1,-11],[rend("box",[2.2,2,2.2],"#8080B380")],active=False))
        houses.append(obj(sid,None,[{"type":"ResourceSpawner","fields":{"upgradesSO":f"asset:upgrades/{prefix}_houses","worker":f"{base}.Client:SpawnWorker",
            "workerPath":f"{base}.Path:Waypoints","returnPath":f"{base}.Return:Waypoints","characterSocket":f"{base}.Socket","houseObject":f"{base}.House",
            "objectToGhost":(f"{base}.Ghost" if i>=2 else None)}}],kids,active=(i<2)))
    facs.append(("Houses",obj("Houses",None,[{"type":"ResourceSpawnFacility","fields":{"facilityName":"Houses","facilityType":"ResourceSpawn",
        "workSpots":[f"{R}.Houses.Spot{i}:ResourceSpawner" for i in range(4)],"deliverFacility":f"{R}.Desk:ResourceDeliveryFacility",
        "autoRestart":True,"baseWorkTime":1,"baseMovementSpeed":2,"secondsToNext":6,"washingFacility":f"{R}.Organs:Facility",
        "upgradable":f"{R}.Houses.Spot0:ResourceSpawner","facilityCollider":f"{R}.Houses.Hit:FacilityCollider"}}],
        houses+[hit(f"{R}.Houses","ResourceSpawnFacility",[-7.5,1,-11],[13,2,3])])))
    if mafia:
        ms=[]
        for i,z in enumerate([0,2.5]):
            base=f"{R}.MafiaHouses.Spot{i}"
            ms.append(obj(f"Spot{i}",None,[{"type":"ResourceSpawner","fields":{"upgradesSO":f"asset:upgrades/{prefix}_none","worker":f"{base}.Client:SpecialSpawnWorker","characterSocket":f"{base}.Socket","houseObject":f"{base}.House"}}],
               [obj("House",[-12,1,z],[rend("box",[2,2,2],"#455A64FF")]),obj("Socket",[-12,0,z]),
                obj("Client",[-12,0,z],[{"type":"SpecialSpawnWorker","fields":{"dirtyMoneyDeliver":10}}],worker_obj("SpecialSpawnWorker","#37474FFF"))],active=False))
        vb=f"{R}.MafiaHouses.Vip"
        ms.append(obj("Vip",None,[{"type":"VIPResourceSpawner","fields":{"upgradesSO":f"asset:upgrades/{prefix}_none","worker":f"{vb}.Client:VIPSpawnWorker","characterSocket":f"{vb}.Socket","houseObject":f"{vb}.House"}}],
               [obj("House",[-12,1,5],[rend("box",[2,2,2],"#263238FF")]),obj("Socket",[-12,0,5]),
                obj("Client",[-12,0,5],[{"type":"VIPSpawnWorker","fields":{"dirtyMoneyDeliver":30}}],worker_obj("VIPSpawnWorker","#212121FF"))],active=False))
        facs.append(("MafiaHouses",obj("MafiaHouses",None,[{"type":"SpecialResourceSpawnFacility","fields":{"facilityName":"Mafia houses","facilityType":"None",
            "workSpots":[f"{R}.MafiaHouses.Spot{i}:ResourceSpawner" for i in range(2)],"vipSpots":[f"{R}.MafiaHouses.Vip:VIPResourceSpawner"],
            "deliverFacility":f"{R}.Desk:ResourceDeliveryFacility","deliverFacilities":[f"{R}.Desk:ResourceDeliveryFacility",f"{R}.Elevator:ElevatorFacility"],
            "autoRestart":True,"baseWorkTime":1,"baseMovementSpeed":2,"secondsToNext":6,"facilityCollider":f"{R}.MafiaHouses.Hit:FacilityCollider"}}],
            ms+[hit(f"{R}.MafiaHouses","",[-12,1,2.5],[3,2,8])])))
    # ---- desk
    dl=[[4,0,-13],[4,0,-11.5],[4,0,-10],[4,0,-8.5],[4,0,-7]]
    sl=[[1.5,0,-12],[1.5,0,-10.5],[1.5,0,-9]]
    dkids=[obj("Spot0",None,[{"type":"ResourceDeliverySpot","fields":{"upgradesSO":f"asset:upgrades/{prefix}_desk","finalFacility":f"{R}.Altar:FinalFacility"}}],
             [obj("Table",[4,0.5,-5.5],[rend("box",[2.5,1,1],"#795548FF")])]),
           obj("Line",None,[{"type":"DeliveryLine","fields":{"points":[f"{R}.Desk.Line.P{j}:Point" for j in range(5)]}}],path("Line",dl))]
    if mafia:
        dkids.append(obj("Special",None,[{"type":"SpecialDeliveryLine","fields":{"points":[f"{R}.Desk.Special.P{j}:Point" for j in range(3)],"resourceDeliveryFacility":f"{R}.Desk:ResourceDeliveryFacility"}}],path("Special",sl)))
    dkids.append(hit(f"{R}.Desk","",[4,0.5,-5.5],[3,1.2,1.6]))
    facs.append(("Desk",obj("Desk",None,[{"type":"ResourceDeliveryFacility","fields":{"facilityName":"Desk","facilityType":"ResourceDelivery",
        "workSpots":[f"{R}.Desk.Spot0:ResourceDeliverySpot"],"deliverLine":f"{R}.Desk.Line:DeliveryLine","specialDeliveryLine":(f"{R}.Desk.Special:SpecialDeliveryLine" if mafia else None),
        "deliverFacility":f"{R}.Organs:Facility","baseWorkTime":1,"elevatorFacility":(f"{R}.Elevator:ElevatorFacility" if mafia else None),
        "facilityCollider":f"{R}.Desk.Hit:FacilityCollider"}}],dkids)))
    # ---- rooms
    rooms=[("Organs","OrgansSpot","OrgansWorker","Facility1",-5,"#EF9A9AFF","Salt",-2.0,"organs"),
           ("Salt","SaltSpot","SaltWorker","Facility2",2,"#90CAF9FF","Wrap",5.0,"salt"),
           ("Wrap","WrapSpot","MummyWorker","Facility3",9,"#FFF59DFF","Altar",None,"wrap")]
    lines={"Salt":[[6,0,-2.5],[6,0,-1.5],[6,0,-0.5],[6,0,0.5]],"Wrap":[[6,0,4.5],[6,0,5.5],[6,0,6.5],[6,0,7.5]],
           "Altar":[[5.5,0,11],[4.5,0,11],[3.5,0,11],[2.5,0,11]]}
    xs=[8,10.5,13]
    for fid,spotcls,wcls,ftype,z,color,nxt,nz,tab in rooms:
        spots=[]
        for i,x in enumerate(xs):
            base=f"{R}.{fid}.Spot{i}"
            if nxt=="Altar": wp=[[x,0,z],[x,0,z+1.5],[6.5,0,10.2]]
            else: wp=[[x,0,z],[x,0,z+1.6],[6.8,0,z+1.6]]
            # path from this room's line front to the spot
            if fid=="Organs": dp=None
            else: dp=[[6,0,z-1.3],[x,0,z-1.3],[x+0.9,0,z-1.3]]
            kids=[obj("Machine",[x,0.5,z],[rend("box",[1.6,1,1.2],color)]),obj("Socket",[x,0,z+0.9]),
                  obj("Path",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Path.P{j}:Point" for j in range(len(wp))]}}],path("Path",wp)),
                  obj("Staff",[x,0,z+0.9],[{"type":wcls,"fields":{"trail":f"{base}.Staff.Trail"}}],worker_obj(wcls,"#5C6BC0FF")),
                  obj("Broken",[x,1.3,z],[rend("sphere",[0.5,0.5,0.5],"#F44336FF")],active=False)]
            f={"upgradesSO":f"asset:upgrades/{prefix}_{tab}","worker":f"{base}.Staff:{wcls}","workerPath":f"{base}.Path:Waypoints","characterSocket":f"{base}.Socket",
               "brokenFx":f"{base}.Broken","machineCollider":f"{base}:BoxCollider"}
            if dp:
                kids.append(obj("Deliver",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Deliver.P{j}:Point" for j in range(3)]}}],path("Deliver",dp,types={1:"Delivery"})))
                f["deliveryPath"]=f"{base}.Deliver:Waypoints"
            if i>=1:
                kids.append(obj("Ghost",[x,0.5,z],[rend("box",[1.6,1,1.2],"#8080B380")],active=False)); f["objectToGhost"]=f"{base}.Ghost"
            # The repair target rises above the room's own touch box, so a tap on a broken machine reaches it.
            spots.append(obj(f"Spot{i}",None,[{"type":spotcls,"fields":f},{"type":"BoxCollider","fields":{"center":[x,0.8,z],"size":[1.8,1.6,1.4]}}],kids,active=(i==0)))
        fk=spots
        if fid in lines:
            fk=fk+[obj("Line",None,[{"type":"Line","fields":{"points":[f"{R}.{fid}.Line.P{j}:Point" for j in range(4)]}}],path("Line",lines[fid]))]
        fk.append(hit(f"{R}.{fid}","",[10.5,0.5,z],[7,1.2,2]))
        facs.append((fid,obj(fid,None,[{"type":"Facility","fields":{"facilityName":fid,"facilityType":ftype,
            "workSpots":[f"{R}.{fid}.Spot{i}:{spotcls}" for i in range(3)],"deliverLine":(f"{R}.{fid}.Line:Line" if fid in lines else None),
            "deliverFacility":f"{R}.{nxt}:{'FinalFacility' if nxt=='Altar' else 'Facility'}","baseWorkTime":5,"baseMovementSpeed":2.5,"timeToBreakMachine":60,
            "brokenSpotMaxAmount":(0 if ind==0 else 1),"facilityCollider":f"{R}.{fid}.Hit:FacilityCollider"}}],fk)))
    # ---- altar
    ak=[]
    for i,x in enumerate([0.5,-2.5]):
        base=f"{R}.Altar.Spot{i}"
        dp=[[2,0,11],[x,0,11.3],[x-0.9,0,11]]
        kids=[obj("Stone",[x,0.6,12.6],[rend("box",[2,1.2,1.2],"#BDBDBDFF")]),
              obj("Deliver",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Deliver.P{j}:Point" for j in range(3)]}}],path("Deliver",dp,types={1:"Delivery"}))]
        f={"upgradesSO":f"asset:upgrades/{prefix}_altar","deliveryPath":f"{base}.Deliver:Waypoints"}
        if i==1: kids.append(obj("Ghost",[x,0.6,12.6],[rend("box",[2,1.2,1.2],"#8080B380")],active=False)); f["objectToGhost"]=f"{base}.Ghost"
        ak.append(obj(f"Spot{i}",None,[{"type":"FinalSpot","fields":f}],kids,active=(i==0)))
    rl=[[-8,0,8],[-6.5,0,8],[-5,0,8],[-3.5,0,8],[-2,0,8],[-0.5,0,8]]
    ak.append(obj("Line",None,[{"type":"Line","fields":{"points":[f"{R}.Altar.Line.P{j}:Point" for j in range(4)]}}],path("Line",lines["Altar"])))
    ak.append(obj("Retrieve",None,[{"type":"DeliveryLine","fields":{"points":[f"{R}.Altar.Retrieve.P{j}:Point" for j in range(6)]}}],path("Retrieve",rl)))
    ak.append(hit(f"{R}.Altar","",[-1,0.6,12.6],[6,1.4,1.6]))
    facs.append(("Altar",obj("Altar",None,[{"type":"FinalFacility","fields":{"facilityName":"Altar","facilityType":"FinalDelivery",
        "workSpots":[f"{R}.Altar.Spot{i}:FinalSpot" for i in range(2)],"deliverLine":f"{R}.Altar.Line:Line","retrieveLine":f"{R}.Altar.Retrieve:DeliveryLine",
        "baseWorkTime":1,"facilityCollider":f"{R}.Altar.Hit:FacilityCollider"}}],ak)))
    if mafia:
        el=[[-9,0,13.5],[-10,0,13.5],[-11,0,13.5],[-12,0,13.5]]
        ek=[obj(f"Seat{i}",None,[{"type":"ElevatorSpot","fields":{"upgradesSO":f"asset:upgrades/{prefix}_none"}}],[obj("Seat",[-13.5+0.0,0.2,11+i*0.8],[rend("box",[0.6,0.4,0.6],"#9E9E9EFF")])]) for i in range(4)]
        ek.append(obj("Line",None,[{"type":"ElevatorLine","fields":{"points":[f"{R}.Elevator.Line.P{j}:Point" for j in range(4)]}}],path("Line",el)))
        ek.append(obj("Cabin",[-13.5,1.5,12.2],[rend("box",[2.4,3,3.6],"#607D8B88")]))
        ek.append(hit(f"{R}.Elevator","",[-13.5,1.5,12.2],[2.6,3,3.8]))
        facs.append(("Elevator",obj("Elevator",None,[{"type":"ElevatorFacility","fields":{"facilityName":"Elevator","facilityType":"None",
            "workSpots":[f"{R}.Elevator.Seat{i}:ElevatorSpot" for i in range(4)],"deliverLine":f"{R}.Elevator.Line:ElevatorLine","facilityCollider":f"{R}.Elevator.Hit:FacilityCollider"}}],ek)))
    order=["Houses","MafiaHouses","Desk","Organs","Salt","Wrap","Altar","Elevator"]
    facs.sort(key=lambda t: order.index(t[0]))
    socket=obj("Socket",None,[{"type":"Area","fields":{"facilities":[f"{R}.{fid}:{o['components'][0]['type']}" for fid,o in facs]}}],[o for _,o in facs],active=unlocked)
    mgr={"areaName":title,"areaInfo":f"asset:areas/{name.lower()}","areaSocket":f"@{name}.Socket","area":f"@{name}.Socket:Area","ind":ind,"isUnlocked":unlocked,
         "blocksNeeded":blocks,"tapBoostFx":f"@{name}.Boost","effects":[f"@{name}.Locked"]}
    kids=[obj("Ground",[0,-0.1,0],[rend("box",[30,0.2,30],"#C8B68AFF" if unlocked else "#A1A1A1FF")]),
          obj("Boost",[0,0.05,0],[rend("box",[31,0.05,31],"#FFEB3B66")],active=False),
          obj("Locked",[0,0.5,0],[rend("box",[6,1,6],"#9E9E9EFF")],active=not unlocked),socket]
    if builder:
        mgr["areaBuilder"]=f"@{builder}:AreaBuilder"
        mgr["pyramidLayers"]=f"@{name}.Pyramid"
        layers=[obj(f"Layer{i}",[0,0.5+i,4],[rend("box",[8-2*i,1,8-2*i],"#E0C080FF")]) for i in range(4)]
        kids.append(obj("Pyramid",None,None,layers,active=False))
    if button:
        mgr["button"]=f"@ProductionPanel.Buy{name}:BuyAreaButton"
    comps=[{"type":"AreaManager","fields":mgr},{"type":"BoxCollider","fields":{"size":[30,0.2,30],"center":[0,-0.1,0]}}]
    return obj(name,origin,comps,kids)

FCLS={"Houses":"ResourceSpawnFacility","MafiaHouses":"SpecialResourceSpawnFacility","Desk":"ResourceDeliveryFacility","Organs":"Facility","Salt":"Facility","Wrap":"Facility","Altar":"FinalFacility","Elevator":"ElevatorFacility"}
def hit(facref,_,pos,size):
    fid=facref.split('.')[-1]
    return obj("Hit",pos,[{"type":"BoxCollider","fields":{"size":size}},{"type":"FacilityCollider","fields":{"facility":f"{facref}:{FCLS[fid]}","selectedFaciliyFx":f"{facref}.Hit.Selected"}}],
               [obj("Selected",[0,size[1]/2+0.3,0],[rend("box",[size[0]+0.4,0.1,size[2]+0.4],"#4CC759AA")],active=False)])

def builder_area(name,origin,target,targetOrigin):
    R=f"@{name}.Socket"
    spots=[]
    for i in range(4):
        base=f"{R}.Yard.Spot{i}"
        x=-4.5+3*i
        # to the plot of the area being built (relative to the yard), the delivery point last
        dz=targetOrigin[2]-origin[2]; dx=targetOrigin[0]-origin[0]
        wp=[[x,0,0],[x,0,-4],[dx+x*0.3,0,dz+9],[dx+x*0.3,0,dz+5.5]]
        kids=[obj("Tools",[x,0.3,1.2],[rend("box",[1.2,0.6,1.2],"#8D6E63FF")]),obj("Socket",[x,0,0]),
              obj("Path",None,[{"type":"Waypoints","fields":{"points":[f"{base}.Path.P{j}:Point" for j in range(4)]}}],path("Path",wp,types={3:"Delivery"})),
              obj("Builder",[x,0,0],[{"type":"Worker_Builder","fields":{"areaBuilder":f"@{name}:AreaBuilder","trail":f"{base}.Builder.Trail"}}],
                  worker_obj("Worker_Builder","#FFC107FF")+[obj("Block",[0,1.0,0.5],[rend("box",[0.6,0.6,0.6],"#E0C080FF")])])]
        spots.append(obj(f"Spot{i}",None,[{"type":"BuilderSpot","fields":{"upgradesSO":"asset:upgrades/b2_builders","worker":f"{base}.Builder:Worker_Builder",
            "workerPath":f"{base}.Path:Waypoints","characterSocket":f"{base}.Socket"}}],kids,active=(i==0)))
    yard=obj("Yard",None,[{"type":"MinerFacility","fields":{"facilityName":"Builder yard","facilityType":"AreaBuilder",
        "workSpots":[f"{R}.Yard.Spot{i}:BuilderSpot" for i in range(4)],"autoRestart":True,"baseWorkTime":6,"baseMovementSpeed":2.5}}],spots)
    socket=obj("Socket",None,[{"type":"Area","fields":{"facilities":[f"{R}.Yard:MinerFacility"]}}],[yard,obj("Shed",[0,1,3],[rend("box",[12,2,2],"#6D4C41FF")])],active=False)
    return obj(name,origin,[{"type":"AreaBuilder","fields":{"areaName":"Builder yard","areaInfo":"asset:areas/b2","areaSocket":f"@{name}.Socket","area":f"@{name}.Socket:Area",
        "ind":4,"blocksPerDeliver":5,"deliverBlocksArea":f"@{target}:AreaManager","visualObjects":[f"@{name}.Crane"],"regionToBeReplacedWith":f"@{name}.Field"}}],
        [obj("Crane",[6,2.5,3],[rend("box",[0.5,5,0.5],"#FFB300FF")],active=False),obj("Field",[0,-0.05,0],[rend("box",[14,0.1,8],"#9CCC65FF")]),socket])

O1=[-60,0,0]; O2=[-100,0,0]; OB=[-100,0,22]; O3=[-140,0,0]
objects=[
 obj("Production",None,[{"type":"ProductionManager","fields":{"areaManagers":["@P1:AreaManager","@P2:AreaManager","@P3:AreaManager",None,"@B2:AreaBuilder"],
   "workSpotsValues":"asset:work_spots_values","viewPoint":"@Production.View","panel":"@ProductionPanel"}}],[{"id":"View","pos":[-60,50,-38],"rot":[58,0,0]}]),
 build_area("P1","First pyramid",0,O1,True,True,"p1"),
 build_area("P2","Second pyramid",1,O2,False,False,"p2",builder="B2",blocks=20,button=True),
 build_area("P3","Third pyramid",2,O3,False,False,"p3",button=True),
 builder_area("B2",OB,"P2",O2),
]

# ---------------- underground: U1, the elevator, the floors, the mafia route ----------------
# The underground area U1 lies on its own floor at P1's place (the floors overlap; only the viewed one is drawn).
# Both elevator cabins stand at the same x/z, so a ride changes only a rider's floor and render layer.
FCLS.update({"Negotiation":"Facility","MoneyStore":"MoneyFacility","Laundry":"Facility"})
UP=[50,120,290,700,1685,4050,9755,23485,56560,136190,328050]
def u_upg(t,values,unit): return {"type":t,"level":0,"price":UP[:len(values)],"values":values,"aditionalValueText":unit}
def u_table(name,title,kinds):
    dump(f'assets/upgrades/u1_{name}.json',{"type":"UpgradesSO","name":f"u1_{name}","fields":{"curveSO":"asset:curves",
      "upgradesInfo":{"name":title,"description":f"U1 {name}","consumableType":"CleanMoney","upgrades":[u_upg(t,v,u) for t,v,u in kinds]},
      "intArray_Value":[],"intArray_Price":[]}})
u_table('negotiation','Negotiation',[('gainsMultiply',[10*i for i in range(11)],'%'),('Quantitative',steps(1,3,11),'x')])
u_table('store','Money store',[('Capacity',[100+100*i for i in range(11)],'$'),('WorkerCapacity',[20],''),('Speed',steps(1,2,11),'x')])
u_table('laundry','Laundry',[('Quality',[50+5*i for i in range(11)],'%'),('Speed',steps(1,2,11),'x')])
u_table('none','Seats',[])
dump('assets/areas/u1.json',{"type":"AreaInfo","name":"u1","fields":{"price":0,"priceType":"CleanMoney"}})
CABIN=[-13.5,1.5,12.2]; SEATZ=[11+i*0.8 for i in range(4)]
def pts(base,n): return [f"{base}.P{j}:Point" for j in range(n)]
def wp(id,base,points,types=None,cls="Waypoints",extra=None,pos=None):
    f={"points":pts(f"{base}.{id}",len(points))}
    if extra: f.update(extra)
    return obj(id,pos,[{"type":cls,"fields":f}],path(id,points,types=types))
def cabin(R,fid,line_pts,seat_paths):
    # Four seats; each seat's delivery path is the cabin point: the rider steps in at the door and slides to its seat.
    base=f"{R}.{fid}"; kids=[]
    for i,z in enumerate(SEATZ):
        sb=f"{base}.Seat{i}"
        sk=[obj("Seat",[-13.5,0.2,z],[rend("box",[0.6,0.4,0.6],"#9E9E9EFF")]),
            wp("Inside",sb,[[-12.6,0,z]],cls="ElevatorPoint",extra={"elevatorFacility":f"{base}:ElevatorFacility"},pos=None)]
        # the cabin point's own position is the seat
        sk[1]["pos"]=[-13.5,0,z]
        for c in sk[1]["children"]: c["pos"]=[c["pos"][0]+13.5,0,0]
        f={"upgradesSO":"asset:upgrades/u1_none","deliveryPath":f"{sb}.Inside:ElevatorPoint"}
        if i==0 and seat_paths:
            sk.append(wp("Path",sb,seat_paths)); f["workerPath"]=f"{sb}.Path:Waypoints"
        kids.append(obj(f"Seat{i}",None,[{"type":"ElevatorSpot","fields":f}],sk))
    kids.append(wp("Line",base,line_pts,cls="ElevatorLine"))
    kids.append(obj("Cabin",CABIN,[rend("box",[2.4,3,3.6],"#607D8B66")]))
    kids.append(obj("Doors",[-12.25,1.5,12.2],[rend("box",[0.1,2.8,3.4],"#37474FFF")]))
    kids.append(obj("Display",[-13.5,3.3,12.2],[rend("box",[1.2,0.4,0.2],"#FFC107FF")]))
    kids.append(hit(f"{R}.{fid}","",CABIN,[2.6,3,3.8]))
    return obj(fid,None,[{"type":"ElevatorFacility","fields":{"facilityName":"Elevator","facilityType":"None",
        "workSpots":[f"{base}.Seat{i}:ElevatorSpot" for i in range(4)],"deliverLine":f"{base}.Line:ElevatorLine",
        "doors":f"{base}.Doors","facilityCollider":f"{base}.Hit:FacilityCollider"}},{"type":"Animator"}],kids)

def underground_area():
    R="@U1.Socket"; facs=[]
    # ---- negotiation: two tables behind a four-place line
    nb=f"{R}.Negotiation"; nk=[]
    for i,x in enumerate([-4,0]):
        sb=f"{nb}.Spot{i}"
        f={"upgradesSO":"asset:upgrades/u1_negotiation","deliveryPath":f"{sb}.Deliver:Waypoints"}
        k=[obj("Table",[x,0.5,-1],[rend("box",[2.4,1,1.4],"#5D4037FF")]),
           obj("Boss",[x,0.8,-2.2],[rend("cylinder",[0.7,1.6,0.7],"#212121FF")]),
           wp("Deliver",sb,[[-7,0,0.2],[x,0,0.2]],types={1:"Delivery"})]
        if i==0:
            # from the underground cabin's door to the back of the table's line
            k.append(wp("Path",sb,[[-12.6,0,12.2],[-10,0,12.2],[-10,0,7.5],[-7,0,7.5]])); f["workerPath"]=f"{sb}.Path:Waypoints"
        nk.append(obj(f"Spot{i}",None,[{"type":"NegotiationSpot","fields":f}],k))
    nk.append(wp("Line",nb,[[-7,0,6],[-7,0,4.5],[-7,0,3],[-7,0,1.5]],cls="Line"))
    nk.append(hit(nb,"",[-2,0.5,-1],[7,1.2,2]))
    facs.append(obj("Negotiation",None,[{"type":"Facility","fields":{"facilityName":"Negotiation","facilityType":"Negotiation",
        "workSpots":[f"{nb}.Spot{i}:NegotiationSpot" for i in range(2)],"deliverLine":f"{nb}.Line:Line",
        "baseWorkTime":6,"baseMovementSpeed":1,"facilityCollider":f"{nb}.Hit:FacilityCollider"}}],nk))
    # ---- money store: four money spots (one open), three layers of four piles, ten stacks, a full warning
    mb=f"{R}.MoneyStore"; mk=[]
    for i in range(4):
        sb=f"{mb}.Spot{i}"; x=3+1.5*i
        k=[obj("Socket",[x,0,-6]),
           wp("Path",sb,[[x,0,-6],[x,0,-4.5],[6,0,-1],[6,0,2]],types={1:"GetResource"}),
           wp("Return",sb,[[x,0,-6],[x,0,-3],[6,0,-1],[6,0,3.5]]),
           obj("Carrier",[x,0,-6],[{"type":"MoneyWorker","fields":{"trail":f"{sb}.Carrier.Trail"}}],worker_obj("MoneyWorker","#2E7D32FF"))]
        f={"upgradesSO":"asset:upgrades/u1_store","worker":f"{sb}.Carrier:MoneyWorker","workerPath":f"{sb}.Path:Waypoints",
           "returnPath":f"{sb}.Return:Waypoints","characterSocket":f"{sb}.Socket","storageFacility":f"{mb}:MoneyFacility","moneyFacility":f"{mb}:MoneyFacility"}
        mk.append(obj(f"Spot{i}",None,[{"type":"MoneySpot","fields":f}],k,active=(i==0)))
    mk.append(obj("Vault",[7,1,-8.5],[rend("box",[6,2,2.4],"#1B5E20FF")]))
    for l in range(3):
        mk.append(obj(f"Layer{l}",None,None,[obj(f"Money{j}",[5+1.3*j,2.2+0.35*l,-8.5],[rend("box",[1.1,0.3,0.7],"#66BB6AFF")],active=False) for j in range(4)]))
    for j in range(10):
        mk.append(obj(f"Stack{j}",[4+0.7*j,0.15,-6.9],[rend("box",[0.5,0.3,0.3],"#A5D6A7FF")],active=False))
    mk.append(obj("Full",[7,3.6,-8.5],[rend("sphere",[0.7,0.7,0.7],"#F44336FF")],active=False))
    mk.append(hit(mb,"",[7,1,-8.5],[6.4,2.2,2.8]))
    facs.append(obj("MoneyStore",None,[{"type":"MoneyFacility","fields":{"facilityName":"Money store","facilityType":"MoneyFarm",
        "workSpots":[f"{mb}.Spot{i}:MoneySpot" for i in range(4)],"deliverFacility":f"{R}.Laundry:Facility","autoRestart":False,
        "baseWorkTime":5,"baseMovementSpeed":2.5,"moneyLayers":[f"{mb}.Layer{l}" for l in range(3)],
        "socketArray":[f"{mb}.Stack{j}" for j in range(10)],"fullStorageWarning":f"{mb}.Full",
        "facilityCollider":f"{mb}.Hit:FacilityCollider"}}],mk))
    # ---- laundry: two machines (one open); the carriers hand over at the delivery point
    lb=f"{R}.Laundry"; lk=[]
    for i,x in enumerate([4,8]):
        sb=f"{lb}.Spot{i}"
        k=[obj("Machine",[x,0.7,5.8],[rend("box",[1.8,1.4,1.4],"#90A4AEFF")]),
           wp("Deliver",sb,[[6,0,3],[x,0,4.6],[6,0,3.5]],types={1:"Delivery"})]
        f={"upgradesSO":"asset:upgrades/u1_laundry","deliveryPath":f"{sb}.Deliver:Waypoints","moneyFacility":f"{mb}:MoneyFacility"}
        if i==1: k.append(obj("Ghost",[x,0.7,5.8],[rend("box",[1.8,1.4,1.4],"#8080B380")],active=False)); f["objectToGhost"]=f"{sb}.Ghost"
        lk.append(obj(f"Spot{i}",None,[{"type":"MoneyLaundrySpot","fields":f}],k,active=(i==0)))
    lk.append(hit(lb,"",[6,0.7,5.8],[7,1.6,2]))
    facs.append(obj("Laundry",None,[{"type":"Facility","fields":{"facilityName":"Laundry","facilityType":"MoneyLaundry",
        "workSpots":[f"{lb}.Spot{i}:MoneyLaundrySpot" for i in range(2)],"baseWorkTime":4,"baseMovementSpeed":1,
        "facilityCollider":f"{lb}.Hit:FacilityCollider"}}],lk))
    # ---- the underground cabin; its seat path runs from the tables to the back of its line
    facs.append(cabin(R,"Elevator",[[-9,0,9],[-10,0,9],[-11,0,9],[-12,0,9]],[[-2,0,1.5],[-2,0,9],[-8.5,0,9]]))
    socket=obj("Socket",None,[{"type":"Area","fields":{"facilities":[f"{R}.Negotiation:Facility",f"{R}.MoneyStore:MoneyFacility",
        f"{R}.Laundry:Facility",f"{R}.Elevator:ElevatorFacility"]}}],facs)
    mgr={"areaName":"Underground","areaInfo":"asset:areas/u1","areaSocket":"@U1.Socket","area":"@U1.Socket:Area","ind":3,
         "isUnlocked":True,"underground":True,"tapBoostFx":"@U1.Boost","effects":[]}
    kids=[obj("Ground",[0,-0.1,0],[rend("box",[30,0.2,30],"#4E342EFF")]),
          obj("Boost",[0,0.05,0],[rend("box",[31,0.05,31],"#FFEB3B66")],active=False),socket]
    return obj("U1",O1,[{"type":"AreaManager","fields":mgr},{"type":"BoxCollider","fields":{"size":[30,0.2,30],"center":[0,-0.1,0]}}],kids)

def find(o,path):
    for part in path.split('.'):
        o=next(c for c in o.get("children",[]) if c["id"]==part)
    return o
def mafia_route(p1):
    # P1's special houses send their clients down: house -> desk's special line -> surface cabin -> table -> back.
    R="@P1.Socket"; mh=find(p1,"Socket.MafiaHouses")
    f=mh["components"][0]["fields"]
    f.update({"secondsToNext":20,"washingFacility":"@U1.Socket.Negotiation:Facility","valueToTriggerUndergroundTutorial":300,
              "deliverFacilities":[f"{R}.Desk:ResourceDeliveryFacility",f"{R}.Elevator:ElevatorFacility","@U1.Socket.Negotiation:Facility","@U1.Socket.Elevator:ElevatorFacility"]})
    for sid,z,deliver in (("Spot0",0,25),("Spot1",2.5,25),("Vip",5,150)):
        spot=find(mh,sid); sb=f"{R}.MafiaHouses.{sid}"; spot["active"]=True
        spot["children"].append(wp("Path",sb,[[-12,0,z],[-10.5,0,z],[-10.5,0,-13.2],[1.5,0,-13.2]]))
        spot["children"].append(wp("Return",sb,[[-12,0,z],[-10.5,0,z],[-10.5,0,12.2],[-12.6,0,12.2]]))
        sf=spot["components"][0]["fields"]; sf["workerPath"]=f"{sb}.Path:Waypoints"; sf["returnPath"]=f"{sb}.Return:Waypoints"
        client=find(spot,"Client"); client["components"][0]["fields"].update({"dirtyMoneyDeliver":deliver,"spawnFacility":f"{R}.MafiaHouses:SpecialResourceSpawnFacility"})
    sock=find(p1,"Socket"); i=[c["id"] for c in sock["children"]].index("Elevator")
    # from the front of the desk's special line to the back of the surface cabin's line
    sock["children"][i]=cabin(R,"Elevator",[[-9,0,13.5],[-10,0,13.5],[-11,0,13.5],[-12,0,13.5]],[[1.5,0,-9],[-0.5,0,-7],[-7.5,0,-7],[-7.5,0,13.5],[-8.5,0,13.5]])
    for seat in find(p1,"Socket.Elevator")["children"]:
        if seat["id"].startswith("Seat"): seat["components"][0]["fields"]["upgradesSO"]="asset:upgrades/p1_none"

def on_layer(o,layer):
    o["layer"]=layer
    for c in o.get("children",[]): on_layer(c,layer)
def floors(objects):
    byid={o["id"]:o for o in objects}
    mafia_route(byid["P1"])
    objects.insert(objects.index(byid["B2"])+1,underground_area())
    byid["Production"]["components"][0]["fields"]["areaManagers"][3]="@U1:AreaManager"
    for a in ("P1","P2","P3","B2"): on_layer(byid[a],"Floor1")
    on_layer(next(o for o in objects if o["id"]=="U1"),"Floor0")
    objects.append(obj("Floors",None,[{"type":"FloorManager","fields":{"floorArray":["@Floors.Underground:Floor","@Floors.Surface:Floor"],"currentFloor":1}},
        {"type":"ElevatorManager","fields":{"floorManager":"@Floors:FloorManager","elevatorsArray":["@U1.Socket.Elevator:ElevatorFacility","@P1.Socket.Elevator:ElevatorFacility"]}}],
        [obj("Underground",None,[{"type":"Floor","fields":{"floorType":"Underground","areaManagers":["@U1:AreaManager"],"floorLayerMask":["Floor0"]}}]),
         obj("Surface",None,[{"type":"Floor","fields":{"floorType":"Surface","areaManagers":["@P1:AreaManager","@P2:AreaManager","@P3:AreaManager","@B2:AreaBuilder"],"floorLayerMask":["Default","Floor1"]}}])]))
floors(objects)
wsv_path=os.path.join(C,'assets/work_spots_values.json'); wsv=json.load(open(wsv_path))
wsv['fields']['areas'][3]['facilities']=[fsp('Negotiation',[0,0]),fsp('MoneyStore',[0,0,0,0]),fsp('Laundry',[0,800]),fsp('Elevator',[0,0,0,0])]
dump('assets/work_spots_values.json',wsv)


# ---------------- character looks: the wardrobe and a kit of parts on every worker ----------------
PARTS=[("hair",[("box",[0.5,0.15,0.5],[0,2.05,0]),("sphere",[0.56,0.36,0.56],[0,1.95,-0.04]),("box",[0.2,0.45,0.2],[0,1.9,-0.26])],"#5D4037FF"),
       ("hat",[("cylinder",[0.5,0.35,0.5],[0,2.2,0]),("cylinder",[0.85,0.08,0.85],[0,2.06,0])],["#212121FF","#8D6E63FF"]),
       ("glasses",[("box",[0.46,0.1,0.1],[0,1.84,0.24]),("box",[0.5,0.14,0.1],[0,1.84,0.24])],["#000000FF","#E53935FF"]),
       ("shirt",[("cylinder",[0.66,0.55,0.66],[0,1.28,0])]*3,["#FFFFFFFF","#43A047FF","#FDD835FF"]),
       ("apron",[("box",[0.5,0.8,0.08],[0,1.0,0.33])],["#ECEFF1FF"]),
       ("belt",[("cylinder",[0.68,0.1,0.68],[0,0.9,0])],["#6D4C41FF"]),
       ("pants",[("cylinder",[0.63,0.7,0.63],[0,0.45,0])]*2,["#1E88E5FF","#616161FF"]),
       ("shoes",[("box",[0.55,0.12,0.62],[0,0.06,0.05])],["#3E2723FF"])]
WORKERS={"SpawnWorker","SpecialSpawnWorker","VIPSpawnWorker","OrgansWorker","SaltWorker","MummyWorker","MoneyWorker",
         "Worker_Builder","DeliveryWorker","EndCycleWorker","StorageWorker","OneCycle_Worker","Worker"}
def outfit(hair=0,hat=0,glasses=0,shirt=0,apron=0,belt=0,pants=0,shoes=0):
    return {"hairIndex":hair,"hatIndex":hat,"glassesIndex":glasses,"shirtIndex":shirt,"apronIndex":apron,"beltIndex":belt,"pantsIndex":pants,"shoesIndex":shoes}
dump('assets/characters.json',{"type":"CharacterVisualSO","name":"characters","fields":{
  "characterMaterials":["#F1C27DFF","#C68642FF","#8D5524FF","#FFDBACFF"],
  "clientVisuals":[outfit(hair=1,shirt=1,pants=1),outfit(hair=2,hat=1,shirt=2,pants=2),outfit(hair=3,glasses=1,shirt=3,pants=1),
                   outfit(hair=1,glasses=2,shirt=2,pants=1,shoes=1),outfit(hair=2,shirt=3,pants=2,shoes=1),outfit(hat=2,shirt=1,pants=2)],
  "workerVisuals":[outfit(hair=1,shirt=1,apron=1,pants=1),outfit(hair=2,shirt=3,belt=1,pants=2),outfit(hair=3,shirt=2,apron=1,belt=1,pants=1,shoes=1),
                   outfit(hat=1,shirt=1,belt=1,pants=2,shoes=1)],
  "mafiaVisuals":[outfit(hat=1,glasses=1,shirt=1,pants=2,shoes=1),outfit(hair=1,hat=2,glasses=1,shirt=1,pants=2),outfit(hair=2,glasses=2,shirt=2,pants=2,shoes=1)]}})
def dress(o,ref):
    for c in o.get("components",[]):
        if c["type"] in WORKERS and any(k["id"]=="Body" for k in o.get("children",[])):
            look=[]; fields={"bodyRenderer":f"{ref}.Body:Renderer"}
            for part,shapes,colors in PARTS:
                ids=[]
                for i,(shape,size,pos) in enumerate(shapes):
                    color=colors if isinstance(colors,str) else colors[i]
                    look.append(obj(f"{part}{i+1}",pos,[rend(shape,size,color)],active=False)); ids.append(f"{ref}.Look.{part}{i+1}:Renderer")
                fields[f"{part}Objects"]=ids
            o["children"].append(obj("Look",None,[{"type":"Character","fields":fields}],look))
            break
    for k in o.get("children",[]): dress(k,f"{ref}.{k['id']}")
def dress_workers(objects):
    for o in objects: dress(o,f"@{o['id']}")
    byid={o["id"]:o for o in objects}
    byid["Production"]["components"][0]["fields"]["characterVisualSO"]="asset:characters"
dress_workers(objects)
def rect(pos,size): return {"type":"RectTransform","fields":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"anchoredPosition":pos,"sizeDelta":size}}
def button(id,label,pos,sprite="button_green"):
    return obj(id,None,[rect(pos,[250,76]),{"type":"Image","fields":{"sprite":sprite}},{"type":"Button"}],
               [obj("Label",None,[rect([0,0],[240,70]),{"type":"Text","fields":{"text":label,"fontSize":28,"raycastTarget":False}}])])
def priced(b):
    # A coin before the price, so the button reads as one.
    b["children"].append(obj("Coin",None,[rect([-80,0],[44,44]),{"type":"Image","fields":{"sprite":"icon_coin","raycastTarget":False}}]))
    return b
# The overlay follows the screen's height as the HUD does, so a landscape window keeps it in the HUD's column.
# The second and third pyramids lie to the left: their buttons stack on that side, clear of the first pyramid's
# middle (a tap there boosts it) and below the underground's figures.
panel=obj("ProductionPanel",None,[{"type":"Canvas","fields":{"referenceResolution":[1080,1920],"matchWidthOrHeight":1,"sortOrder":5}},
   {"type":"RectTransform","fields":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"anchoredPosition":[0,0],"sizeDelta":[1080,1920]}}],
   [obj("BuyP2",None,[rect([0,0],[10,10]),{"type":"BuyAreaButton","fields":{"button":"@ProductionPanel.BuyP2.Area_P2:Button","label":"@ProductionPanel.BuyP2.Area_P2.Label:Text","bg":"@ProductionPanel.BuyP2.Area_P2:Image","coinImage":"@ProductionPanel.BuyP2.Area_P2.Coin"}}],[priced(button("Area_P2","Buy",[-290,290],"button_plain"))]),
    obj("BuyP3",None,[rect([0,0],[10,10]),{"type":"BuyAreaButton","fields":{"button":"@ProductionPanel.BuyP3.Area_P3:Button","label":"@ProductionPanel.BuyP3.Area_P3.Label:Text","bg":"@ProductionPanel.BuyP3.Area_P3:Image","coinImage":"@ProductionPanel.BuyP3.Area_P3.Coin"}}],[priced(button("Area_P3","Buy",[-290,200],"button_plain"))]),
    obj("BuildP2",None,[rect([0,0],[10,10]),{"type":"StartBuildingButton","fields":{"button":"@ProductionPanel.BuildP2.Build_P2:Button","areaManager":"@P2:AreaManager"}}],[button("Build_P2","Build P2",[-290,380])])],active=False)
objects.append(panel)
def floor_switch(panel):
    # The floor-switch control, on the right of the production view: shown once the tutorial has reached Removed.
    F="@ProductionPanel.FloorSwitch"; C=f"{F}.Control"
    def img(id,pos,size,sprite,color="#FFFFFFFF",comps=None):
        return obj(id,None,[rect(pos,size),{"type":"Image","fields":{"sprite":sprite,"color":color,"raycastTarget":False}}]+(comps or []))
    warn=lambda id,pos: obj(id,None,[rect(pos,[36,36]),{"type":"CanvasGroup","fields":{"alpha":0,"blocksRaycasts":False}}],
                            [img("Dot",[0,0],[36,36],"balloon","#F44336FF")])
    control=obj("Control",None,[rect([430,-40],[150,230]),{"type":"CanvasGroup"}],
        [obj("SwitchFloor",None,[rect([0,0],[150,150]),{"type":"Image","fields":{"sprite":"button_floor"}},{"type":"Button"}],
             [img("Icon",[0,14],[76,76],"icon_pyramid"),
              obj("Label",None,[rect([0,-46],[140,34]),{"type":"Text","fields":{"text":"Floor","fontSize":24,"raycastTarget":False}}])]),
         img("ArrowUp",[0,102],[56,36],"icon_arrow_up","#2196F3FF"),img("ArrowDown",[0,-102],[56,36],"icon_arrow_down"),
         warn("SurfaceWarning",[52,102]),warn("UndergroundWarning",[52,-102])])
    panel["children"].append(obj("FloorSwitch",None,[rect([0,0],[10,10]),{"type":"SwitchFloorButton","fields":{
        "icon":f"{C}.SwitchFloor.Icon:Image","arrowUp":f"{C}.ArrowUp:Image","arrowDown":f"{C}.ArrowDown:Image",
        "surfaceSprite":"icon_pyramid","undergroundSprite":"icon_coin","canvasGroup":f"{C}:CanvasGroup",
        "surfaceWarning":f"{C}.SurfaceWarning:CanvasGroup","undergroundWarning":f"{C}.UndergroundWarning:CanvasGroup",
        "button":f"{C}.SwitchFloor:Button",
        "surfaceControls":["@ProductionPanel.BuyP2","@ProductionPanel.BuyP3","@ProductionPanel.BuildP2"]}}],[control]))
floor_switch(panel)
# buy buttons and build button live on a world-independent overlay canvas: positions are canvas pixels

# ---------------- spot purchase buttons and props ----------------
# World labels and buttons grow with the camera's size so they keep a finger's size on screen as it zooms,
# within bounds.
WORLD_SIZE={"type":"ResizeUIWorld","fields":{"maxSize":2.5,"minSize":0.8,"maxOrthoSize":16}}
# World buttons that stand on each facility's next free spot (houses are bought from their page). Each is a
# small world canvas; the button inside switches off once its facility is full.
SPOT_BUTTONS=[(a,f,c) for a in ("P1","P2","P3") for f,c in (("Organs","Facility"),("Salt","Facility"),("Wrap","Facility"),("Altar","FinalFacility"))]+[("U1","Laundry","Facility"),("B2","Yard","MinerFacility")]
def spot_button(area,fac,cls):
    hid=f"Spot{area}_{fac}"; bid=f"Spot_{area}_{fac}"; base=f"@SpotButtons.{hid}"
    sz=[3.4,1.2]
    def wrect(pos,size): return {"type":"RectTransform","fields":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"anchoredPosition":pos,"sizeDelta":size}}
    return obj(hid,None,[{"type":"Canvas","fields":{"worldSpace":True}},wrect([0,0],sz),{"type":"CanvasGroup"},
        {"type":"AddNewSpotButton","fields":{"group":f"{base}:CanvasGroup","button":f"{base}.{bid}:Button","text":f"{base}.{bid}.Price:Text",
         "bg":f"{base}.{bid}:Image","point":f"{base}.{bid}.Coin:Image","myFacility":f"@{area}.Socket.{fac}:{cls}",
         "enableColor":"#4CC759FF","disableColor":"#8A8F99FF","height":2.2}},
        WORLD_SIZE],
        [obj(bid,None,[wrect([0,0],sz),{"type":"Image","fields":{"sprite":"button_plain"}},{"type":"Button"}],
             [obj("Coin",None,[wrect([-1.15,0],[0.7,0.7]),{"type":"Image","fields":{"sprite":"icon_coin","raycastTarget":False}}]),
              obj("Price",None,[wrect([0.35,0],[2.3,1.0]),{"type":"Text","fields":{"text":"0","fontSize":0.8,"raycastTarget":False}}])])])
objects.append(obj("SpotButtons",None,None,[spot_button(a,f,c) for a,f,c in SPOT_BUTTONS]))

# Props: a work clock over every room spot, a repair button on every spot that can break (the rooms of the
# second and third pyramids), a fading top on each pyramid, the build layers of the second, the temple.
ORIGINS={"P1":O1,"P2":O2,"P3":O3}
ROOMS=[("Organs","OrgansSpot",-5),("Salt","SaltSpot",2),("Wrap","WrapSpot",9)]
def wrect2(pos,size): return {"type":"RectTransform","fields":{"anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"anchoredPosition":pos,"sizeDelta":size}}
def clock(area,fac,cls,i,at):
    hid=f"Clock_{area}_{fac}_{i}"; base=f"@Props.{hid}"
    return obj(hid,add(at,[0,2.4,0]),[{"type":"ProcessProgress","fields":{"clock":f"{base}.Face","fill":f"{base}.Face.Fill:Image","mySpot":f"@{area}.Socket.{fac}.Spot{i}:{cls}"}}],
        [obj("Face",None,[{"type":"Canvas","fields":{"worldSpace":True}},wrect2([0,0],[0.9,0.9]),{"type":"CanvasGroup","fields":{"blocksRaycasts":False}},WORLD_SIZE],
             [obj("Back",None,[wrect2([0,0],[0.9,0.9]),{"type":"Image","fields":{"sprite":"icon_clock_back","color":"#263238CC","raycastTarget":False}}]),
              obj("Fill",None,[wrect2([0,0],[0.75,0.75]),{"type":"Image","fields":{"sprite":"icon_clock_fill","color":"#FFD54FFF","type":"Filled","fillMethod":"Radial360","raycastTarget":False}}])],active=False)])
def repair(area,fac,cls,i,at):
    hid=f"Broken_{area}_{fac}_{i}"; bid=f"Repair_{area}_{fac}_{i}"; base=f"@Props.{hid}"
    return obj(hid,add(at,[0,2.6,0]),[{"type":"Canvas","fields":{"worldSpace":True}},wrect2([0,0],[1.4,1.0]),{"type":"CanvasGroup","fields":{"alpha":0,"interactable":False}},
        {"type":"BrokenMachine","fields":{"buttonObj":f"{base}.{bid}","button":f"{base}.{bid}:Image","group":f"{base}:CanvasGroup","spot":f"@{area}.Socket.{fac}.Spot{i}:{cls}","repair":f"{base}.{bid}:Button"}},WORLD_SIZE],
        [obj(bid,None,[wrect2([0,0],[1.4,1.0]),{"type":"Image","fields":{"sprite":"button_repair","color":"#E53935FF"}},{"type":"Button"}],
             [obj("Label",None,[wrect2([0,0],[1.3,0.9]),{"type":"Text","fields":{"text":"FIX","fontSize":0.5,"raycastTarget":False}}])])])
props=[]
for area,o in ORIGINS.items():
    for fac,cls,z in ROOMS:
        for i,x in enumerate([8,10.5,13]):
            at=add(o,[x,0,z])
            props.append(clock(area,fac,cls,i,at))
            if area!="P1": props.append(repair(area,fac,cls,i,at))
    props.append(obj(f"Top_{area}",add(o,[0,7,1]),[rend("box",[12,6,12],"#D9C38CFF"),
        {"type":"PyramidTop","fields":{"rend":f"@Props.Top_{area}:Renderer","sizeToFullAlpha":30,
         "ui":[f"@SpotButtons.Spot{area}_{f}:AddNewSpotButton" for f,_ in (("Organs",0),("Salt",0),("Wrap",0),("Altar",0))]}}]))
props.append(obj("Temple",add(O1,[-5,1.5,2]),[rend("box",[3,3,3],"#B0BEC5FF"),{"type":"BoxCollider","fields":{"size":[3,3,3]}},{"type":"Temple","fields":{"button":"@Props.Temple.Sign"}}],
    [obj("Sign",[0,3,0],[{"type":"Canvas","fields":{"worldSpace":True}},wrect2([0,0],[2.6,1.0]),WORLD_SIZE],
         [obj("Temple_Perks",None,[wrect2([0,0],[2.6,1.0]),{"type":"Image","fields":{"sprite":"button_green"}},{"type":"Button","fields":{"onClick":[{"target":"@Props.Temple:Temple","call":"Press"}]}}],
              [obj("Label",None,[wrect2([0,0],[2.4,0.9]),{"type":"Text","fields":{"text":"PERKS","fontSize":0.5,"raycastTarget":False}}])])],active=False)]))
objects.append(obj("Props",None,None,props))
# The second pyramid's build layers fill through their own component.
def find(o,id): return next(c for c in o["children"] if c["id"]==id)
p2=next(o for o in objects if o["id"]=="P2"); pyr=find(p2,"Pyramid")
pyr["components"]=[{"type":"PyramidLayers","fields":{"layerArray":[f"@P2.Pyramid.Layer{i}" for i in range(4)]}}]

def underground_props(objects):
    # Work clocks over the negotiation tables and the laundry machines, the money store's piles as layers that
    # show their share of the dirty money, the store's full warning, and the builders' button over the yard.
    # Everything underground lies on the underground's layer, so it is drawn and touched only there.
    byid={o["id"]:o for o in objects}
    u1=byid["U1"]; b2=byid["B2"]; props=byid["Props"]
    def at(o,path):
        for part in path.split('.'): o=next(c for c in o["children"] if c["id"]==part)
        return o
    under=[]
    for fac,cls,xs,y,z in (("Negotiation","NegotiationSpot",[-4,0],0,-1),("Laundry","MoneyLaundrySpot",[4,8],0.7,5.8)):
        for i,x in enumerate(xs):
            c=clock("U1",fac,cls,i,add(O1,[x,y,z])); under.append(c)
    store=at(u1,"Socket.MoneyStore"); sf=store["components"][0]["fields"]; sb="@U1.Socket.MoneyStore"
    for l in range(3):
        layer=at(store,f"Layer{l}")
        layer["components"]=[{"type":"MoneyLayers","fields":{"moneyObjects":[f"{sb}.Layer{l}.Money{j}" for j in range(4)]}}]
    sf["moneyLayers"]=[f"{sb}.Layer{l}:MoneyLayers" for l in range(3)]
    i=[c["id"] for c in store["children"]].index("Full"); fb=f"{sb}.Full"
    store["children"][i]=obj("Full",[7,4.2,-8.5],[{"type":"Canvas","fields":{"worldSpace":True}},wrect2([0,0],[2.2,1.0]),
        {"type":"CanvasGroup","fields":{"alpha":0,"interactable":False,"blocksRaycasts":False}},
        {"type":"FullStorageWarning","fields":{"group":f"{fb}:CanvasGroup","image":f"{fb}.Sign:Image","obj":fb}},WORLD_SIZE],
        [obj("Sign",None,[wrect2([0,0],[2.2,1.0]),{"type":"Image","fields":{"sprite":"button_red","color":"#E53935FF","raycastTarget":False}}],
             [obj("Label",None,[wrect2([0,0],[2.0,0.9]),{"type":"Text","fields":{"text":"FULL","fontSize":0.5,"raycastTarget":False}}])])])
    sf["fullStorageWarning"]=f"{fb}:FullStorageWarning"
    for o in under+[u1]: on_layer(o,"Floor0")
    props["children"].extend(under)
    # The builders' button stands on the yard's pivot while the builders work.
    b2["components"][0]["fields"]["builderPivot"]="@B2.Pivot"
    b2["children"].append(obj("Pivot",[0,0,0]))
    bb="@Props.BuilderButton"
    props["children"].append(obj("BuilderButton",add(OB,[0,3,0]),[{"type":"Canvas","fields":{"worldSpace":True}},wrect2([0,0],[3.4,1.2]),
        {"type":"CanvasGroup","fields":{"alpha":0,"interactable":False,"blocksRaycasts":False}},
        {"type":"BuilderUpgradeButton","fields":{"builderButton":f"{bb}.Builder_Upgrades:Button","group":f"{bb}:CanvasGroup","height":3}},
        WORLD_SIZE],
        [obj("Builder_Upgrades",None,[wrect2([0,0],[3.4,1.2]),{"type":"Image","fields":{"sprite":"button_green"}},{"type":"Button"}],
             [obj("Icon",None,[wrect2([-1.2,0],[0.7,0.7]),{"type":"Image","fields":{"sprite":"icon_arrow_up","raycastTarget":False}}]),
              obj("Label",None,[wrect2([0.35,0],[2.3,1.0]),{"type":"Text","fields":{"text":"BUILDERS","fontSize":0.45,"raycastTarget":False}}])])]))
underground_props(objects)

dump('scenes/Ascentia/production.json',{"type":"Scene","name":"production","objects":objects})
print("wrote the production world")
